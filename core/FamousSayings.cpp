/*
 * Serves quotations by number from two constant tables, one in English and one in Korean. The
 * tables run in parallel: the same position holds the same saying in both, so one index can be
 * used for either language. Each lookup wraps its index to the table length, and compile-time
 * checks tie both lengths to the one constant used for wrapping. Nothing here changes at run time,
 * so lookups need no set-up and may come in any order or from several threads.
 */
#include "core/FamousSayings.h"

#include <iterator>

namespace {

// Each entry is the saying, two hyphens without spaces around them, then the speaker. The pair of
// hyphens occurs once in an entry, so it marks the split clearly; a single hyphen does not, since
// a speaker's name may contain one. Neighbouring literals without a comma between them join into
// one entry, so a long saying may span several source lines, and the space at the end of a piece
// is what keeps the words apart. A comma forgotten between two entries would likewise glue two
// sayings together.
constexpr const char* kEnglish[] = {
    "The supreme art of war is to subdue the enemy without fighting.--Sun Tzu",
    "In the midst of chaos, there is also opportunity.--Sun Tzu",
    "Victorious warriors win first and then go to war, while defeated warriors go to war first "
    "and then seek to win.--Sun Tzu",
    "If you know the enemy and know yourself, you need not fear the result of a hundred "
    "battles.--Sun Tzu",
    "All warfare is based on deception.--Sun Tzu",
    "Let your plans be dark and impenetrable as night, and when you move, fall like a "
    "thunderbolt.--Sun Tzu",
    "Opportunities multiply as they are seized.--Sun Tzu",
    "Every battle is won before it is fought.--Sun Tzu",
    "Appear weak when you are strong, and strong when you are weak.--Sun Tzu",
    "Strategy without tactics is the slowest route to victory. Tactics without strategy is the "
    "noise before defeat.--Sun Tzu",
    "An army marches on its stomach.--Napoleon Bonaparte",
    "Never interrupt your enemy when he is making a mistake.--Napoleon Bonaparte",
    "Impossible is a word to be found only in the dictionary of fools.--Napoleon Bonaparte",
    "Victory belongs to the most persevering.--Napoleon Bonaparte",
    "In war, the moral is to the physical as three is to one.--Napoleon Bonaparte",
    "The first virtue in a soldier is endurance of fatigue; courage is only the second "
    "virtue.--Napoleon Bonaparte",
    "A leader is a dealer in hope.--Napoleon Bonaparte",
    "War is the continuation of politics by other means.--Carl von Clausewitz",
    "Everything in war is very simple, but the simplest thing is difficult.--Carl von Clausewitz",
    "Pursue one great decisive aim with force and determination.--Carl von Clausewitz",
    "No plan survives first contact with the enemy.--Helmuth von Moltke",
    "Fortune favours the bold.--Virgil",
    "If you want peace, prepare for war.--Vegetius",
    "I came, I saw, I conquered.--Julius Caesar",
    "The die is cast.--Julius Caesar",
    "I will either find a way or make one.--Hannibal",
    "There is nothing impossible to him who will try.--Alexander the Great",
    "I am not afraid of an army of lions led by a sheep; I am afraid of an army of sheep led by "
    "a lion.--Alexander the Great",
    "Come back with your shield, or on it.--Plutarch",
    "Come and take them.--Leonidas",
    "Those who seek to live shall die, and those who are ready to die shall live.--Yi Sun-sin",
    "I still have twelve ships.--Yi Sun-sin",
    "Do not let the enemy know of my death.--Yi Sun-sin",
    "We shall fight on the beaches, we shall fight on the landing grounds, we shall never "
    "surrender.--Winston Churchill",
    "Never give in, never, never, never.--Winston Churchill",
    "In war, resolution; in defeat, defiance; in victory, magnanimity; in peace, "
    "goodwill.--Winston Churchill",
    "Never in the field of human conflict was so much owed by so many to so few.--Winston "
    "Churchill",
    "A good plan violently executed now is better than a perfect plan executed next "
    "week.--George S. Patton",
    "Courage is fear holding on a minute longer.--George S. Patton",
    "Accept the challenges so that you may feel the exhilaration of victory.--George S. Patton",
    "Wars may be fought with weapons, but they are won by men.--George S. Patton",
    "Plans are worthless, but planning is everything.--Dwight D. Eisenhower",
    "Old soldiers never die; they just fade away.--Douglas MacArthur",
    "In war there is no substitute for victory.--Douglas MacArthur",
    "Nuts!--Anthony McAuliffe",
    "I have not yet begun to fight!--John Paul Jones",
    "Damn the torpedoes, full speed ahead!--David Farragut",
    "Don't fire until you see the whites of their eyes.--William Prescott",
    "War is hell.--William T. Sherman",
    "It is well that war is so terrible, otherwise we should grow too fond of it.--Robert E. Lee",
    "Find out where your enemy is. Get at him as soon as you can. Strike him as hard as you can, "
    "and keep moving on.--Ulysses S. Grant",
    "Sweat saves blood.--Erwin Rommel",
    "Don't fight a battle if you don't gain anything by winning.--Erwin Rommel",
    "Train hard, fight easy.--Alexander Suvorov",
    "Only the dead have seen the end of war.--George Santayana",
    "The more you sweat in peace, the less you bleed in war.--Norman Schwarzkopf",
    "Ten soldiers wisely led will beat a hundred without a head.--Euripides",
    "Discipline is the soul of an army.--George Washington",
    "To be prepared for war is one of the most effective means of preserving peace.--George "
    "Washington",
    "Older men declare war. But it is the youth that must fight and die.--Herbert Hoover",
    "We make war that we may live in peace.--Aristotle",
    "The quickest way of ending a war is to lose it.--George Orwell",
    "Mankind must put an end to war, or war will put an end to mankind.--John F. Kennedy",
    "Nothing except a battle lost can be half so melancholy as a battle won.--Duke of Wellington",
    "The whole art of war consists in guessing at what is on the other side of the hill.--Duke "
    "of Wellington",
    "England expects that every man will do his duty.--Horatio Nelson",
    "No captain can do very wrong if he places his ship alongside that of an enemy.--Horatio "
    "Nelson",
    "It is not sufficient that I succeed; all others must fail.--Genghis Khan",
    "Audacity, more audacity, always audacity.--Georges Danton",
    "He who defends everything defends nothing.--Frederick the Great",
    "Every soldier must know, before he goes into battle, how the little battle he is to fight "
    "fits into the larger picture.--Bernard Montgomery",
    "The will to conquer is the first condition of victory.--Ferdinand Foch",
    "My centre is giving way, my right is retreating. Situation excellent. I am "
    "attacking.--Ferdinand Foch",
    "They shall not pass.--Robert Nivelle",
    "Retreat? Hell, we just got here!--Lloyd Williams",
    "The harder the conflict, the more glorious the triumph.--Thomas Paine",
    "These are the times that try men's souls.--Thomas Paine",
    "Soldiers generally win battles; generals get credit for them.--Napoleon Bonaparte",
    "The greatest victory is that which requires no battle.--Sun Tzu",
    "He who wishes to fight must first count the cost.--Sun Tzu",
};

// Entry for entry the same order as the English table; position 3, for example, is the saying
// about knowing the enemy and yourself in both. Compare the tables by entry and not by source
// line, because long sayings are broken at different places. An entry inserted, removed or moved
// in one table needs the same change in the other, or every saying between the two positions is
// paired with a wrong translation. In UTF-8 a Hangul syllable takes three bytes, so strlen does
// not give the number of characters, and cutting at an arbitrary byte can split one.
constexpr const char* kKorean[] = {
    "싸우지 않고 적을 굴복시키는 것이 최상의 병법이다.--손자",
    "혼돈의 한가운데에도 기회는 있다.--손자",
    "승리하는 군대는 먼저 이겨 놓고 싸우고, 패배하는 군대는 먼저 싸우고 나서 이기려 "
    "한다.--손자",
    "적을 알고 나를 알면 백 번 싸워도 위태롭지 않다.--손자",
    "모든 전쟁은 속임수에 기초한다.--손자",
    "계획은 밤처럼 어둡고 꿰뚫을 수 없게 하고, 움직일 때는 벼락처럼 내리쳐라.--손자",
    "기회는 붙잡을수록 늘어난다.--손자",
    "모든 전투는 싸우기 전에 이미 승패가 정해진다.--손자",
    "강할 때는 약해 보이고, 약할 때는 강해 보여라.--손자",
    "전술 없는 전략은 승리로 가는 가장 느린 길이고, 전략 없는 전술은 패배 직전의 "
    "소음이다.--손자",
    "군대는 배로 진군한다.--나폴레옹 보나파르트",
    "적이 실수할 때는 절대 방해하지 마라.--나폴레옹 보나파르트",
    "불가능이란 어리석은 자의 사전에서만 발견되는 단어다.--나폴레옹 보나파르트",
    "승리는 가장 끈기 있는 자의 것이다.--나폴레옹 보나파르트",
    "전쟁에서 정신력과 물리력의 비는 3 대 1이다.--나폴레옹 보나파르트",
    "병사의 첫째 덕목은 피로를 견디는 것이며, 용기는 둘째 덕목일 뿐이다.--나폴레옹 보나파르트",
    "지도자는 희망을 파는 상인이다.--나폴레옹 보나파르트",
    "전쟁은 다른 수단에 의한 정치의 연속이다.--카를 폰 클라우제비츠",
    "전쟁에서는 모든 것이 매우 단순하지만, 가장 단순한 것이 어렵다.--카를 폰 클라우제비츠",
    "하나의 위대하고 결정적인 목표를 힘과 결의로 추구하라.--카를 폰 클라우제비츠",
    "어떤 계획도 적과의 첫 접촉에서 살아남지 못한다.--헬무트 폰 몰트케",
    "행운은 용감한 자의 편이다.--베르길리우스",
    "평화를 원하거든 전쟁을 준비하라.--베게티우스",
    "왔노라, 보았노라, 이겼노라.--율리우스 카이사르",
    "주사위는 던져졌다.--율리우스 카이사르",
    "길을 찾지 못하면 길을 만들 것이다.--한니발",
    "시도하는 자에게 불가능이란 없다.--알렉산드로스 대왕",
    "나는 양이 이끄는 사자 군대는 두렵지 않다. 사자가 이끄는 양 군대가 두렵다.--알렉산드로스 "
    "대왕",
    "방패를 들고 돌아오거나, 방패에 실려 돌아오너라.--플루타르코스",
    "와서 가져가라.--레오니다스",
    "죽고자 하면 살 것이요, 살고자 하면 죽을 것이다.--이순신",
    "신에게는 아직 열두 척의 배가 있습니다.--이순신",
    "나의 죽음을 적에게 알리지 마라.--이순신",
    "우리는 해변에서 싸울 것이며, 상륙 지점에서 싸울 것이며, 결코 항복하지 않을 것이다.--윈스턴 "
    "처칠",
    "절대, 절대, 절대 굴복하지 마라.--윈스턴 처칠",
    "전쟁에서는 결의를, 패배에서는 저항을, 승리에서는 관용을, 평화에서는 선의를.--윈스턴 처칠",
    "인류의 전쟁사에서 이토록 많은 사람이 이토록 적은 사람에게 이토록 큰 빚을 진 적은 "
    "없었다.--윈스턴 처칠",
    "지금 과감하게 실행하는 좋은 계획이 다음 주에 실행하는 완벽한 계획보다 낫다.--조지 S. 패튼",
    "용기란 두려움을 1분 더 견디는 것이다.--조지 S. 패튼",
    "도전을 받아들여라. 그래야 승리의 기쁨을 느낄 수 있다.--조지 S. 패튼",
    "전쟁은 무기로 치르지만, 승리는 사람이 거둔다.--조지 S. 패튼",
    "계획은 쓸모없지만, 계획하는 것은 전부다.--드와이트 D. 아이젠하워",
    "노병은 죽지 않는다. 다만 사라질 뿐이다.--더글러스 맥아더",
    "전쟁에서 승리를 대신할 것은 없다.--더글러스 맥아더",
    "헛소리!--앤서니 매콜리프",
    "나는 아직 싸움을 시작하지도 않았다!--존 폴 존스",
    "어뢰 따위는 무시하라, 전속 전진!--데이비드 패러거트",
    "적의 눈흰자위가 보일 때까지 쏘지 마라.--윌리엄 프레스콧",
    "전쟁은 지옥이다.--윌리엄 T. 셔먼",
    "전쟁이 이토록 참혹한 것은 다행이다. 그렇지 않다면 우리는 전쟁을 너무 좋아하게 될 "
    "것이다.--로버트 E. 리",
    "적이 어디 있는지 알아내라. 최대한 빨리 다가가라. 최대한 세게 쳐라. 그리고 계속 "
    "전진하라.--율리시스 S. 그랜트",
    "땀은 피를 아낀다.--에르빈 로멜",
    "이겨도 얻을 것이 없는 전투는 하지 마라.--에르빈 로멜",
    "훈련은 힘들게, 전투는 쉽게.--알렉산드르 수보로프",
    "오직 죽은 자만이 전쟁의 끝을 보았다.--조지 산타야나",
    "평화 시에 땀을 많이 흘릴수록 전쟁에서 피를 덜 흘린다.--노먼 슈워츠코프",
    "현명하게 이끄는 병사 열 명이 지휘관 없는 백 명을 이긴다.--에우리피데스",
    "규율은 군대의 영혼이다.--조지 워싱턴",
    "전쟁에 대비하는 것은 평화를 지키는 가장 효과적인 수단 중 하나다.--조지 워싱턴",
    "전쟁을 선포하는 것은 노인들이지만, 싸우다 죽는 것은 젊은이들이다.--허버트 후버",
    "우리는 평화롭게 살기 위해 전쟁을 한다.--아리스토텔레스",
    "전쟁을 끝내는 가장 빠른 방법은 지는 것이다.--조지 오웰",
    "인류가 전쟁을 끝내지 않으면, 전쟁이 인류를 끝낼 것이다.--존 F. 케네디",
    "패배한 전투를 빼면, 승리한 전투만큼 우울한 것은 없다.--웰링턴 공작",
    "전쟁의 기술은 모두 언덕 너머에 무엇이 있는지 짐작하는 데 있다.--웰링턴 공작",
    "영국은 모든 사람이 자신의 의무를 다하기를 기대한다.--허레이쇼 넬슨",
    "적함 옆에 배를 대는 함장은 크게 잘못될 일이 없다.--허레이쇼 넬슨",
    "내가 성공하는 것만으로는 부족하다. 다른 모든 자가 실패해야 한다.--칭기즈 칸",
    "대담하라, 더 대담하라, 언제나 대담하라.--조르주 당통",
    "모든 것을 지키려는 자는 아무것도 지키지 못한다.--프리드리히 대왕",
    "모든 병사는 전투에 나서기 전에 자신이 치를 작은 전투가 큰 그림의 어디에 들어맞는지 "
    "알아야 한다.--버나드 몽고메리",
    "정복하려는 의지가 승리의 첫째 조건이다.--페르디낭 포슈",
    "중앙은 무너지고 우익은 후퇴 중이다. 상황은 최고다. 나는 공격한다.--페르디낭 포슈",
    "그들은 지나가지 못할 것이다.--로베르 니벨",
    "후퇴라고? 우리는 방금 도착했다!--로이드 윌리엄스",
    "싸움이 힘들수록 승리는 더 영광스럽다.--토머스 페인",
    "지금은 사람의 영혼을 시험하는 시대다.--토머스 페인",
    "전투는 대개 병사가 이기고, 공은 대개 장군이 차지한다.--나폴레옹 보나파르트",
    "가장 위대한 승리는 싸우지 않고 얻는 승리다.--손자",
    "싸우려는 자는 먼저 그 대가를 헤아려야 한다.--손자",
};

// The array length comes from its initialisers, so this compares the real number of entries with
// the constant. A lost comma between two of the 80 entries leaves 79 and stops the build. Without
// the check, a table that is too short would let the wrapped index read past its end, and one that
// is too long would hold sayings no index reaches. Only the number is checked: swapped entries, or
// one added and another lost, still compile.
static_assert(std::size(kEnglish) == FamousSayings::kCount);
// Checked against the same constant, so the two tables are also equally long. Adding a saying
// therefore takes three edits together: one entry in each table and the new count.
static_assert(std::size(kKorean) == FamousSayings::kCount);

}  // namespace

// Accepts any index and never returns null. The pointer leads to a string literal, which lasts as
// long as the program: the caller may keep it but must not free it or write to it.
const char* FamousSayings::english(std::size_t index) {
    // With 80 entries, index 79 is the last, 80 is the first again, and 165 gives 165 - 160 = 5,
    // the sixth. A negative int passed here becomes a huge unsigned number first, so -1 lands on
    // position 15 and not on the last entry.
    return kEnglish[index % kCount];
}

const char* FamousSayings::korean(std::size_t index) {
    // The same wrap as for English, so an index beyond the table still picks the matching pair.
    // Changing the count changes where large indexes land: with 81 entries, index 80 would give
    // the new last saying and no longer the first.
    return kKorean[index % kCount];
}
