#pragma once

#include "core/Json.h"
#include "core/RequestType.h"
#include "engine/Color3B.h"
#include "engine/Ref.h"
#include "engine/Vec2.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Node;
class ParticleSystem;
}  // namespace engine

// Reads a JSON value as an integer: an integer number that fits the result unchanged, a string
// through its leading digits after optional blanks and sign (no digits gives 0), anything else
// -1: null (so a missing member), booleans, every floating number, integers out of range.
int32_t getInt(const rapidjson::Value& value);
int64_t getInt64(const rapidjson::Value& value);
// A text read as getInt64 reads a string: its leading digits after optional blanks and sign
// (none gives 0), saturating at the 64-bit limits. For amounts typed by the player.
int64_t leadingInt64(const std::string& text);
// GameData::getSubDictionary_json under a short name, for code that walks nested members:
//   getInt(jsonMember(jsonMember(document, "item_info"), "item_count"))
const rapidjson::Value& jsonMember(const rapidjson::Value& object, std::string_view name);

// The client's copy of the game state: one process-wide object, made on first use and never
// destroyed. Main thread only.
//
// The store (GameData.cpp): one JSON document per family of server answers, the send primitive
// every request operation is built on, the answer dispatchers, the failure alerts, the page
// history and the values other code publishes (canvas size, links). The JSON helpers
// (GameDataJson.cpp), the presentation tables (GameDataTables.cpp) and the request operations
// (GameDataRequests.cpp) are in their own sources.
class GameData : public engine::Ref {
public:
    using ResultCallback = std::function<void(bool)>;
    using DataCallback = std::function<void(const std::string&)>;

    static GameData* getInstance();
    ~GameData() override;

    // --- Sending ---

    // A yes/no request: sets m_requestType, puts a copy of the callback in m_resultCallback,
    // posts "http://<serverHost>/<serverContextPath>/<action>" with `body` (which begins with
    // "device=<device parameter>") through VtNetworkUtils, and stores the answer in the document
    // of `type`. The answer is dispatched with this request's own type and callback, so requests
    // in flight together never take one another's answers. The callback gets true when the
    // answer was usable (stored or a failure code recorded: read getResultCode()), false on a
    // transport failure, an unreadable answer, code 8001 or a type without a document. It is
    // called once, on the main thread; it may be empty.
    void sendResultRequest(RequestType type, const std::string& action, const std::string& body,
                           ResultCallback callback);
    // A text request: sets m_requestType to kRequestTypeData, puts a copy of the callback in
    // m_dataCallback, posts as above and hands the raw answer to the callback (the empty text
    // after a failed transfer). Called once, on the main thread; may be empty.
    void sendDataRequest(const std::string& action, const std::string& body, DataCallback callback);

    // The device parameter that every request body begins with ("device=%s"); the game start
    // scene sets it. Never logged.
    static void setParamDevice(const std::string& device);
    static const std::string& getParamDevice();

    // --- Request operations ---
    //
    // One operation per game-server action; RequestTable holds each one's action, answer kind,
    // request type and body format, and the operations are made from it. An operation sets
    // m_requestType, replaces the pending callback of its kind (a yes/no callback is given the
    // outcome once the answer is stored in the row's document; a text callback gets the raw
    // answer, the empty text after a failed transfer) and posts. It checks no value and returns
    // at once. Texts go in form-encoded by the operation: pass them as the player typed them
    // (trimmed) or as the server sent them, never encoded.

    // The payment kind of a cure, numbered as the server numbers it; the hospital sends 1.
    enum MoneyType : int32_t {};

    // Start and player (home, user).
    void getJoinInfo(ResultCallback callback);
    void getUserInfo(ResultCallback callback);
    // type: 4 battle push, 5 news notification, 6 full-gauge notification; value 0 or 1.
    void setUserSettingInfo(ResultCallback callback, int32_t type, int32_t value);
    // Sends "username=<nickname>&chr_type=<class>".
    void updateUserName(DataCallback callback, const std::string& nickname, int32_t chrType);
    void setTutorialEnd(DataCallback callback);
    // msg "" loads the world chat without posting a line.
    void getWorldMsg(ResultCallback callback, int32_t page, const std::string& msg);
    // type "atk" or "def". The callback comes last here.
    void getTargetBattleInfo(int32_t targetId, const std::string& type, ResultCallback callback);
    void getUserRanking(ResultCallback callback);
    void getUserRankingReward(ResultCallback callback);
    void getProfile(ResultCallback callback, int32_t targetUserId);
    void getHospitalCure(ResultCallback callback, MoneyType cureType);
    // Positive deposits, negative withdraws.
    void getBankDo(ResultCallback callback, int64_t coin);
    void getOfficeSkillPointAdd(ResultCallback callback, int32_t count, int32_t addAttack,
                                int32_t addDefense, int32_t addEnergy, int32_t addHealth,
                                int32_t addStamina);

    // News (news).
    // type: 1 message, 2 battle, 3 boss, 4 broadcast.
    void getNewsInfo(ResultCallback callback, int32_t targetId, int32_t type);
    // The body carries msg before msg_type.
    void getNewsSend(ResultCallback callback, int32_t targetId, int32_t msgType,
                     const std::string& msg);

    // Item shop (shop).
    void getShopInfo(ResultCallback callback);
    // An item without anything more.
    void getDoBuyItemProcInfo(ResultCallback callback, int32_t itemId);
    // The new nickname (item 14): "&un=<newName>" after the item id.
    void getDoBuyItemProcInfo(ResultCallback callback, int32_t itemId, const std::string& newName);
    // The new character class (item 15): "&chr=<chrType>" after the item id.
    void getDoBuyItemProcInfo(ResultCallback callback, int32_t itemId, int32_t chrType);
    // One held item used; the answer goes into the common document.
    void getDoUseItemProcInfo(ResultCallback callback, int32_t itemId);

    // Army and missions (mission, unit). `action` is an ActionToken.
    void getMissionInfo(ResultCallback callback);
    void getDoMissionProcInfo(ResultCallback callback, int32_t missionId);
    // type 1 buys the unit found, 0 tries to trap it; the body carries mission_id first.
    void getLootUnitProc(DataCallback callback, int32_t type, int32_t missionId);
    void getDragonInfo(ResultCallback callback);
    void getUnitBuyInfo(DataCallback callback, const std::string& action);
    void requestCombine(ResultCallback callback, const std::string& action);
    void requestCombineRestore(ResultCallback callback);

    // Economy (building, wonder).
    void getBuildingInfo(ResultCallback callback);
    void getBuildingBuyInfo(DataCallback callback, const std::string& action);
    void getWonderInfo(ResultCallback callback);
    void getWonderBuyInfo(DataCallback callback, const std::string& action);

    // Player battles (battle). The battle start plays "sound/effect/battle_industrial.mp3"
    // first (when the sound setting is on), then sends "enemy_id=<enemyId>", a raid
    // "enemy_id=<enemyId>&stamina=<stamina>" or a bounty or alliance-revenge attack
    // "enemy_id=<enemyId>&hit_id=<hitId>".
    void getBattleStartInfo(ResultCallback callback, const std::string& enemyId);
    void getBattleStartInfo(ResultCallback callback, const std::string& enemyId, int32_t stamina);
    void getBattleStartInfo(ResultCallback callback, const std::string& enemyId,
                            const std::string& hitId);
    void getBattleListInfo(ResultCallback callback);
    void getBattleWantedListInfo(ResultCallback callback);
    void getBattleAllianceWantedListInfo(ResultCallback callback);
    void getBattleWantedCount(DataCallback callback);
    void getBattleWantedIns(DataCallback callback, int32_t tid, int32_t r);
    void getBattleAllianceRevengeIns(DataCallback callback, int32_t tid);

    // Bosses (battle).
    void getBossSummonList(ResultCallback callback);
    void getBossWorldList(ResultCallback callback, int32_t level);
    void getBossSummonAllows(ResultCallback callback);
    void getBossSummon(ResultCallback callback, int32_t bid);
    void getBossJoin(ResultCallback callback, int32_t battleId);
    void getBossAttack(DataCallback callback, int32_t battleId, int32_t at, int32_t ap);
    void getBossDelete(DataCallback callback, int32_t battleId);
    void getBattleChat(DataCallback callback, int32_t battleId, const std::string& msg);
    // type 1 the damage ranking, 2 the attack-count ranking; page counts from 1.
    void getBattleJoinUsers(DataCallback callback, int32_t battleId, int32_t page, int32_t type);

    // Timed events (teambattle, clanwar, tarvok).
    void getTeamBattleMain(ResultCallback callback);
    void getTeamBattleView(DataCallback callback, int32_t tbId);
    void getTeamBattleJoinUsers(DataCallback callback, int32_t tbId, int32_t team, int32_t page);
    void getTeamBattleChat(DataCallback callback, int32_t tbId, int32_t team,
                           const std::string& msg);
    void getTeamBattleProc(DataCallback callback, int32_t tbId);
    void getGuildWarMain(ResultCallback callback);
    void getGuildWarView(DataCallback callback, int32_t cwId);
    void getGuildWarJoinUsers(DataCallback callback, int32_t cwId, int32_t clanId, int32_t page);
    void getGuildWarChat(DataCallback callback, int32_t cwId, int32_t clanId,
                         const std::string& msg);
    void getGuildWarProc(DataCallback callback, int32_t cwId);
    void getTarvokMain(ResultCallback callback);
    void getTarvokView(DataCallback callback, int32_t tkId);
    void getTarvokJoinUsers(DataCallback callback, int32_t tkId);
    void getTarvokChat(DataCallback callback, int32_t tkId, const std::string& msg);
    void getTarvokProc(DataCallback callback, int32_t tkId, int32_t enemyId);

    // Alliances and the broadcast (alliance, news).
    void getAllianceInfo(ResultCallback callback);
    void getAllianceInvite(DataCallback callback, const std::string& insertCode);
    void getAllianceAcceptInfo(DataCallback callback, const std::string& acceptId);
    void getAllianceAllAcceptInfo(DataCallback callback);
    void getAllianceRemoveInfo(DataCallback callback, const std::string& removeId);
    void getAllianceBroadcast(ResultCallback callback, const std::string& comment);

    // Player profile (office): the player's hello message, typed text.
    void getOfficeHelloMsgSet(ResultCallback callback, const std::string& helloMsg);

    // Clan (clan, clanwonder).
    void getGuildInfo(ResultCallback callback);
    void getGuildChat(ResultCallback callback);
    void getGuildManage(ResultCallback callback);
    // The body carries msg before msg_type.
    void addGuildChat(ResultCallback callback, int32_t msgType, const std::string& msg);
    void getTargetGuildInfo(DataCallback callback, int32_t cid);
    void requestJoin(DataCallback callback, int32_t cid, const std::string& msg);
    void requestJoinCancel(DataCallback callback, int32_t cid);
    void createGuild(ResultCallback callback, const std::string& gn);
    void searchGuild(ResultCallback callback, const std::string& key);
    void getRecommandGuild(ResultCallback callback);
    void getGuildRanking(ResultCallback callback);
    void getGuildRankingReward(ResultCallback callback);
    // type 1 approves, -1 declines.
    void requestJoinApprove(ResultCallback callback, int32_t tid, int32_t type);
    // type 1 promotes, -1 relegates.
    void requestChangeGrade(ResultCallback callback, int32_t tid, int32_t type);
    void requestMandate(ResultCallback callback, int32_t tid);
    void requestExpel(ResultCallback callback, int32_t tid);
    void requestSecession(ResultCallback callback);
    void requestDisband(ResultCallback callback);
    void requestGuildMsg(DataCallback callback, const std::string& msg, int32_t clanLogo);
    void requestGuildDonation(DataCallback callback, const std::string& action);
    void getGuildWonder(ResultCallback callback);
    void getGuildWonderBuyInfo(DataCallback callback, const std::string& action);

    // --- Dispatch ---

    // The yes/no dispatcher for an answer to a request of `type`: a document type stores the
    // answer (setMemberDocument) and gives its outcome, any other type gives false; then
    // `callback` runs with the outcome when set.
    void getInfoCallbackResult(int32_t type, const std::string& answer, ResultCallback callback);
    // The text dispatcher: `callback` gets the answer unchanged when set.
    void getInfoCallbackData(const std::string& answer, DataCallback callback);
    // The same for code that sends through VtNetworkUtils itself: use m_requestType and the
    // pending callback of the kind, which is moved out of its slot before it runs. The text
    // dispatcher calls nothing unless m_requestType is a text type.
    void getInfoCallbackResult(const std::string& answer);
    void getInfoCallbackData(const std::string& answer);

    // Parses `text` into `document` and records its result_code in m_resultCode:
    // - "(null)", text that is not JSON (the empty text included), JSON nested deeper than
    //   AnswerParser::kMaxDepth and JSON that is not an object show the transport-failure alert
    //   and give false; document and m_resultCode unchanged.
    // - Code 8001 keeps the answer's link, shows the update notice and gives false; the document
    //   is unchanged.
    // - Code 0: every top-level member replaces the document's member of that name or is
    //   appended; true.
    // - Any other code (a missing or unreadable one is -1) into a filled document changes only
    //   its result_code (to the code) and result_msg (to the answer's text, or the empty text
    //   when it has none), where the document has them; into a document never filled the
    //   document takes the whole answer; true.
    // True means the answer was usable, not that the action succeeded. A usable answer builds
    // the document anew in a pool of its own, so its memory stays what it holds; a reference
    // into the document does not outlive the call.
    static bool setMemberDocument(rapidjson::Document& document, const std::string& text);

    // Called after every answer with code 0 stored into the user document (the main scene
    // redraws its top bar from it), before the request's own callback. One listener; setting
    // another (or an empty one) replaces it.
    void setUserStoredListener(std::function<void()> listener);

    // The stored document of a document type, or null for a text type or a type without one.
    rapidjson::Document* documentFor(int32_t type);

    // result_code of the last parsed answer; -1 at creation and when it carried no readable code.
    virtual int32_t getResultCode() const;

    // --- Alerts (shown on the running scene's root layer) ---

    // The transport-failure alert ("Error" / "Network Error"). Returns true when it could NOT be
    // shown (no scene with a root layer is running), false when it was shown.
    static bool alertFailHttpRequest();
    // Returns true when value's result_code is 0 or more; otherwise shows "Error" with the
    // answer's result_msg as sent and returns false.
    static bool alertFailHttpRequest(const rapidjson::Value& value);

    // --- Page history of the main scene ---

    // False (and nothing changes) when page equals the newest entry.
    bool addPageHistory(int32_t page);
    // The page to go back to after dropping the newest entry, or -1 with fewer than two entries.
    int32_t backPageHistory();
    // Empties the history; m_currentPage and m_previousPage keep their values.
    void clearHistory();

    // --- JSON access and merge ---

    // The value of the first member of `object` named `name` (same length, same bytes), or a
    // shared null value when there is none or `object` is not an object. The shared null is
    // read-only: it is handed out as const, and mergeDocument refuses it as a target.
    static const rapidjson::Value& getSubDictionary_json(const rapidjson::Value& object,
                                                         std::string_view name);
    // The text of the string member `name` of `object` as sent (embedded NULs too), or "" when
    // there is none or it is not a string.
    static std::string getString_json(const rapidjson::Value& object, std::string_view name);
    // The member `name` of `object` to change in place, or null when there is none or `object`
    // is not an object.
    static rapidjson::Value* findMember_json(rapidjson::Value& object, std::string_view name);
    // getInt and getInt64 of the member `name` (-1 when there is none).
    static int32_t getInt_json(const rapidjson::Value& object, std::string_view name);
    static int64_t getInt64_json(const rapidjson::Value& object, std::string_view name);
    // Whether the member `name` is the JSON value true: a flag of an answer counts as set only
    // then (1 or a text does not).
    static bool isTrue_json(const rapidjson::Value& object, std::string_view name);

    // Folds `source` into `target`, allocating from `document`, which must own `target`.
    // Objects merge member by member and recursively; strings, numbers (keeping their kind:
    // 32-bit, 64-bit, unsigned 64-bit or floating) and arrays (whole) replace what is stored;
    // null and boolean members are never copied; nothing is removed. A target that is the
    // shared null value or the library's null for a missing member (a record the document does
    // not have) is left alone, so the merge changes nothing.
    void mergeDocument(rapidjson::Value& target, const rapidjson::Value& source,
                       rapidjson::Document& document);
    // Folds the g_user_info object of an answer (or the member named so) into the user
    // document's; an answer without one, or a user document without g_user_info, changes nothing.
    void mergeUserInfo(const rapidjson::Value& answer, std::string_view member = "g_user_info");
    // g_user_info of the user document; the shared null value without one.
    const rapidjson::Value& userInfo() const;

    // A string value becomes the 32-bit integer its text gives (getInt's string rule); any
    // other value is left alone.
    void setValueTypeInteger(rapidjson::Value& value);

    // Diagnostic: logs every member with its kind and value, recursing into objects and arrays.
    // It logs values as they are, so it must not be run on the user document (or any answer that
    // carries the player's data) outside tests.
    void var_dump(const rapidjson::Value& value);

    // --- Presentation tables (fixed rules that turn game numbers into what is shown) ---

    // Rank 0..20 that a number of rank points earns.
    static int32_t getRank(int32_t points);
    // Points at which rank + 1 begins; 100000 for every rank without a next one.
    static int32_t getRankGoal(int32_t rank);
    // Cash price of finishing the remaining time at once; 0 for zero or negative counts.
    static int32_t getFinishCash(int32_t seconds);
    // Event side and arena map names: fixed English texts, not localised.
    static std::string getTeamName(int32_t side);
    static std::string getMapName(int32_t map);
    // Marker point of a member on an arena map; a random point in 0..299 on both axes (drawn
    // from engine::Random, x first) for a map or location outside the table.
    static engine::Vec2 getMapLocation(int32_t map, int32_t location);
    // Localised name of a nation: the text of the key "nation_%02d" (nation 3 reads nation_03),
    // or the key itself when the table lacks it.
    static std::string getNationName(int32_t nation);
    // Colour of a unit grade's name and of a unit type's name; white outside the tables.
    static engine::Color3B getGradeColor(int32_t grade);
    static engine::Color3B getUnitTypeColor(int32_t type);
    // A war quotation for the title screen, "quotation--author", in Korean on a Korean device
    // and in English otherwise, picked by engine::Random.
    static std::string getFamousSaying();

    // --- Sound and stored settings ---

    // The stored keys of this module's settings.
    static constexpr const char* kKeySoundOn = "USERDEF_KEY_SOUND_ON";
    static constexpr const char* kKeyBgmOn = "USERDEF_KEY_BGM_ON";
    static constexpr const char* kKeyBattleAnimation = "USERDEF_KEY_BATTLE_ANI";
    static constexpr const char* kKeyAutoBattle = "USERDEF_KEY_AUTO_BATTLE";
    static constexpr const char* kKeyBannerNo = "USERDEF_KEY_BANNER_NO";
    static constexpr const char* kKeyMissionType = "USERDEF_KEY_MISSION_TYPE";
    static constexpr const char* kKeyReviewWritten = "USERDEF_KEY_REVIEW_WRITE_2";
    static constexpr const char* kKeyStorySkip = "STORY_SKIP";

    // Logs "playEffect : <path>"; when the sound setting is on, plays the effect once (no loop,
    // pitch 1, pan 0, gain 1).
    static void playEffect(const std::string& path);
    // When the music setting is on, plays the music (looping when `loop`) at volume 0.5;
    // otherwise nothing.
    static void playBackgroundMusic(const std::string& path, bool loop);

    // Getters read the settings store at every call; setters store the value and write the
    // store to its file before they return. The default of a key never stored is given here.
    static bool getIsSound();  // true
    static void setIsSound(bool on);
    // The same key as the return to the foreground reads it: effects are resumed only once the
    // player has stored the choice (default false).
    static bool getIsSoundOnResume();
    static bool getIsBGM();  // true
    static void setIsBGM(bool on);
    // Always false: the battle animation stays off whatever is stored.
    static bool getBattleAnimation();
    static void setBattleAnimation(bool on);
    static bool getAutoBattle();  // false
    static void setAutoBattle(bool on);
    static int32_t getBannerNo();  // 0
    static void setBannerNo(int32_t number);
    // The mission tab chosen last.
    static int32_t getMissionType();  // 0
    static void setMissionType(int32_t type);
    // Whether the player accepted the review prompt.
    static bool getReviewWritten();  // false
    static void setReviewWritten(bool written);
    // Whether the intro story was played to its end once.
    static bool getStorySkip();  // false
    static void setStorySkip(bool skip);

    // --- Local notifications ---

    // Schedules the notification of a full gauge, "energy" (id 1) or "stamina" (id 2), through
    // the host: only while the player's is_noti_full is on and the gauge is below its maximum,
    // with all four figures in g_user_info present and not negative. The delay is the running
    // clock plus one interval for every further missing step (energy 10 a step, stamina 1).
    // Any other name does nothing.
    static void setLocalAlarm(const std::string& name);
    // Both full-gauge notifications, then the twelve reminders (ids 3 to 14, one day to one
    // year ahead) in Korean on a Korean device and in English otherwise.
    static void setLocalAlarmAll();

    // --- Presentation animation and effect colours ---

    // Moves the node to `position` over `duration` seconds with an elastic-out easing of
    // `period`, after a pause of `delay` seconds when delay is above 0. A null node does nothing.
    static void enterAniVertical(engine::Node* node, engine::Vec2 position, float delay,
                                 float duration, float period);
    // Sets the start and end colours of an attack effect from the palette by attack type (2 to
    // 6; any other type red to yellow); the colour variances stay as loaded. Null does nothing.
    static void setAtkColor(engine::ParticleSystem* particles, int32_t attackType);

    // --- State ---

    // Link of the last stored answer with code 8001; the update notice's button opens it.
    std::string m_updateLink;
    // Type of the request sent last.
    int32_t m_requestType = kRequestTypeData;
    // Callbacks of the text and yes/no requests sent last; emptied when their answer runs them.
    DataCallback m_dataCallback;
    ResultCallback m_resultCallback;
    std::vector<int32_t> m_pageHistory;
    int32_t m_currentPage = 0;
    int32_t m_previousPage = -1;
    // The design canvas in canvas units, published by every scene that builds one.
    float m_canvasWidth = 640.0f;
    float m_canvasHeight = 960.0f;
    // Link of the start-up server check's answer (the game start scene's).
    std::string m_serverCheckLink;

    // One document per family of answers (the request type that fills it in brackets).
    rapidjson::Document m_userDoc;        // 1
    rapidjson::Document m_missionDoc;     // 15
    rapidjson::Document m_allianceDoc;    // 5
    rapidjson::Document m_shopDoc;        // 21
    rapidjson::Document m_newsDoc;        // 6
    rapidjson::Document m_shopBuyDoc;     // 22
    rapidjson::Document m_battleListDoc;  // 10
    rapidjson::Document m_battleProcDoc;  // 19
    rapidjson::Document m_wantedListDoc;  // 11
    rapidjson::Document m_commonDoc;      // 16
    rapidjson::Document m_bossJoinDoc;    // 17
    rapidjson::Document m_profileDoc;     // 8
    rapidjson::Document m_unitDoc;        // 2
    rapidjson::Document m_buildingDoc;    // 3
    rapidjson::Document m_wonderDoc;      // 4
    rapidjson::Document m_clanDoc;        // 14

    int32_t m_resultCode = -1;

private:
    GameData() = default;
    GameData(const GameData&) = delete;
    GameData& operator=(const GameData&) = delete;

    static void showUpdateNotice(const std::string& message);
    void post(const std::string& action, const std::string& body,
              std::function<void(const std::string&)> onAnswer);

    // Numbers of the yes/no and text requests sent last: an answer empties the slot of its kind
    // only when the slot still holds its own callback.
    std::function<void()> m_userStoredListener;
    uint64_t m_resultRequestNumber = 0;
    uint64_t m_dataRequestNumber = 0;
};
