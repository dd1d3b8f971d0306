/*
 * Sends touches at window positions to the dispatcher and compares the whole event log, so a
 * missing, extra or misplaced event fails. On a press, listeners are asked from the topmost node
 * down until one claims and swallows it; the claimers then get the moves and the end or cancel. An
 * ancestor can take a claimed touch over during a move, after which the former holder is
 * cancelled. Pads, bound pads and drag interceptors write to the same log, and a test clears it
 * where earlier events would be in the way.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "SceneTestFixture.h"
#include "engine/ClippingRectangleNode.h"
#include "engine/LayerColor.h"
#include "engine/Touch.h"
#include "engine/TouchListener.h"

namespace engine::test {
namespace {

using Log = std::vector<std::string>;

class TouchDispatchTest : public SceneTest {
protected:
    // A 100 x 100 node at `position` (bottom-left anchored) that claims touches inside itself
    // and logs every event it gets as "<name> <event>".
    Node* addPad(Node* parent, const std::string& name, int z = 0, Vec2 position = Vec2(),
                 bool swallow = true) {
        Node* pad = Node::create();
        // The drag interceptors go by this name, so a pad whose name begins with "scroll" would
        // not have its touch taken over.
        pad->setName(name);
        pad->setContentSize(Size(100, 100));
        pad->setPosition(position);
        TouchListener* listener = TouchListener::create();
        listener->setSwallowTouches(swallow);
        // The handlers hold pad as a plain pointer: the pad owns the listener, and a counted
        // reference back would keep both alive for good.
        listener->onTouchBegan = [this, pad, name](const Touch& touch) {
            Vec2 local = pad->convertTouchToNodeSpace(touch);
            bool inside = Rect(Vec2(), pad->getContentSize()).containsPoint(local);
            log.push_back(name + (inside ? " began" : " passed"));
            // True claims the touch; after false this pad hears no more of it. The line logged
            // before shows that it was asked either way.
            return inside;
        };
        listener->onTouchMoved = [this, name](const Touch&) { log.push_back(name + " moved"); };
        listener->onTouchEnded = [this, name](const Touch&) { log.push_back(name + " ended"); };
        listener->onTouchCancelled = [this, name](const Touch&) {
            log.push_back(name + " cancelled");
        };
        pad->addTouchListener(listener);
        parent->addChild(pad, z);
        return pad;
    }

    Log log;
};

// A 100 x 100 pad whose listener is bound to the pad's own member functions, as the widgets bind
// theirs; it claims touches inside itself and logs every event as "<name> <event>".
class BoundPad : public Node {
public:
    static BoundPad* create(const std::string& name, Log& log) {
        auto* pad = new BoundPad(name, log);
        pad->setContentSize(Size(100, 100));
        // The four handlers are template arguments, bound at compile time; pad is the object they
        // run on. The swallowing form means a claimed press goes no further down.
        pad->addTouchListener(
            TouchListener::createSwallowing<&BoundPad::began, &BoundPad::moved, &BoundPad::ended,
                                            &BoundPad::cancelled>(pad));
        return autoreleaseIfInitialized(pad, pad->init());
    }

private:
    BoundPad(std::string name, Log& log) : m_name(std::move(name)), m_log(log) {}

    bool began(const Touch& touch) {
        const bool inside =
            Rect(Vec2(), getContentSize()).containsPoint(convertTouchToNodeSpace(touch));
        m_log.push_back(m_name + (inside ? " began" : " passed"));
        return inside;
    }
    void moved(const Touch&) { m_log.push_back(m_name + " moved"); }
    void ended(const Touch&) { m_log.push_back(m_name + " ended"); }
    void cancelled(const Touch&) { m_log.push_back(m_name + " cancelled"); }

    std::string m_name;
    Log& m_log;
};

TEST_F(TouchDispatchTest, ListenersAreAskedInReverseDrawOrder) {
    struct PadSpec {
        const char* name;
        const char* parent;  // "" = the scene
        int z;
    };
    struct Case {
        const char* what;
        std::vector<PadSpec> pads;  // added in this order
        Log asked;
    };
    // Z ranks siblings only. In the last case deep has z -10 but belongs to top, which beats low,
    // so it is asked before lowchild with its z of 50. Within each pair the sign decides whether
    // the child comes before or after its parent.
    const Case cases[] = {
        {"higher z first", {{"a", "", 0}, {"b", "", 5}, {"c", "", -1}}, {"b", "a", "c"}},
        {"equal z: the later first", {{"a", "", 0}, {"b", "", 0}, {"c", "", 0}}, {"c", "b", "a"}},
        {"child above its parent", {{"p", "", 0}, {"q", "p", 0}}, {"q", "p"}},
        {"negative-z child below its parent", {{"p", "", 0}, {"q", "p", -1}}, {"p", "q"}},
        {"a subtree stays together",
         {{"top", "", 1}, {"low", "", 0}, {"deep", "top", -10}, {"lowchild", "low", 50}},
         {"top", "deep", "lowchild", "low"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::map<std::string, Node*> byName;
        for (const PadSpec& spec : c.pads) {
            // Parents have to come first in the list, since at() throws for a name not added yet.
            Node* parent = *spec.parent ? byName.at(spec.parent) : scene;
            // A swallowing pad would end the search at the first claim and hide the order of the
            // rest.
            byName[spec.name] = addPad(parent, spec.name, spec.z, Vec2(), /*swallow=*/false);
            // Children sit at their parent's origin, so every pad covers 10..110 both ways and the
            // press at 50,50 is inside it.
            byName[spec.name]->setPosition(parent == scene ? Vec2(10, 10) : Vec2());
        }
        log.clear();
        touches().dispatchTouchBegan(Vec2(50, 50));
        Log expected;
        for (const std::string& name : c.asked) expected.push_back(name + " began");
        EXPECT_EQ(log, expected);
        touches().dispatchTouchCancelled(Vec2(50, 50));
        scene->removeAllChildren();
    }
}

TEST_F(TouchDispatchTest, ReorderingMakesANodeTheLatestAtItsZ) {
    Node* a = addPad(scene, "a", 0, Vec2(), false);
    addPad(scene, "b", 0, Vec2(), false);
    // The z stays 0, yet setting it counts as a new arrival: a moves above b and is asked first.
    a->setLocalZOrder(0);
    touches().dispatchTouchBegan(Vec2(50, 50));
    EXPECT_EQ(log, (Log{"a began", "b began"}));
}

TEST_F(TouchDispatchTest, SwallowedClaimStopsTheTouchButOthersPassIt) {
    addPad(scene, "bottom", 0);
    addPad(scene, "middle", 1, Vec2(), /*swallow=*/false);
    addPad(scene, "top", 2, Vec2(200, 0));  // not under the finger
    // top is asked first for its z and declines, so it gets nothing later. middle claims without
    // swallowing, which lets bottom claim too, and both follow the touch in the order they
    // claimed.
    touches().dispatchTouchBegan(Vec2(50, 50));
    touches().dispatchTouchMoved(Vec2(55, 50));
    touches().dispatchTouchEnded(Vec2(55, 50));
    EXPECT_EQ(log, (Log{"top passed", "middle began", "bottom began", "middle moved",
                        "bottom moved", "middle ended", "bottom ended"}));
}

TEST_F(TouchDispatchTest, BlockingLayerSwallowsTouchesAimedBelowItButNotItsOwnChildren) {
    // scene
    //  ├─ below   (pad at 0,0, z 0)
    //  └─ popup   (full-window blocker, z 10)
    //      └─ ok  (pad at 300,300)
    addPad(scene, "below", 0);
    LayerColor* popup = LayerColor::create(Color4B(0, 0, 0, 128));
    // Takes the presses that reach it and writes nothing to the log. Children of the popup are
    // above it and so asked first, which is why ok still works while the pad below hears nothing.
    popup->addTouchListener(TouchListener::createBlocking());
    scene->addChild(popup, 10);
    addPad(popup, "ok", 0, Vec2(300, 300));

    const struct {
        Vec2 at;
        Log seen;
    } taps[] = {
        {{50, 50}, {"ok passed"}},               // aimed at the node below
        {{350, 350}, {"ok began", "ok ended"}},  // the popup's own button
        {{600, 900}, {"ok passed"}},             // anywhere else on the screen
    };
    for (const auto& t : taps) {
        log.clear();
        tap(t.at);
        EXPECT_EQ(log, t.seen) << "at " << t.at.x << "," << t.at.y;
    }
    popup->removeFromParent();
    log.clear();
    tap(Vec2(50, 50));
    EXPECT_EQ(log, (Log{"below began", "below ended"}));
}

TEST_F(TouchDispatchTest, HiddenClippedAndDisabledListenersAreNeverAsked) {
    struct Case {
        const char* what;
        std::function<void(Node* target, Node* holder)> arrange;
        bool asked;
    };
    const Case cases[] = {
        {"plain", [](Node*, Node*) {}, true},
        {"hidden", [](Node* t, Node*) { t->setVisible(false); }, false},
        {"hidden ancestor", [](Node*, Node* h) { h->setVisible(false); }, false},
        {"outside a clipping ancestor",
         [](Node*, Node* h) {
             // The target still covers 50,50, but the holder's 40 x 40 area does not; with 80 x 80
             // it does.
             h->setContentSize(Size(40, 40));
             h->setClippingChildren(true);
         },
         false},
        {"inside a clipping ancestor",
         [](Node*, Node* h) {
             h->setContentSize(Size(80, 80));
             h->setClippingChildren(true);
         },
         true},
        {"disabled listener",
         [](Node* t, Node*) { t->getTouchListeners().front()->setEnabled(false); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Lies beneath the target and takes the touch when the target is skipped. A skipped target
        // logs nothing, not even "passed".
        addPad(scene, "under", -1);
        Node* holder = Node::create();
        scene->addChild(holder);
        Node* target = addPad(holder, "target");
        c.arrange(target, holder);
        log.clear();
        tap(Vec2(50, 50));
        EXPECT_EQ(log, c.asked ? Log({"target began", "target ended"})
                               : Log({"under began", "under ended"}));
        scene->removeAllChildren();
    }
}

TEST_F(TouchDispatchTest, ClippingRectangleNodeHidesTouchesOutsideItsRegion) {
    ClippingRectangleNode* clip = ClippingRectangleNode::create(Rect(0, 0, 100, 30));
    scene->addChild(clip);
    addPad(clip, "row");
    tap(Vec2(50, 20));
    tap(Vec2(50, 60));
    EXPECT_EQ(log, (Log{"row began", "row ended"}));
    clip->setClippingEnabled(false);
    log.clear();
    tap(Vec2(50, 60));
    EXPECT_EQ(log, (Log{"row began", "row ended"}));
}

TEST_F(TouchDispatchTest, TouchesFollowTheNodesTransform) {
    Node* holder = Node::create();
    holder->setPosition(Vec2(200, 100));
    holder->setScale(2.0f);
    scene->addChild(holder);
    Node* pad = addPad(holder, "pad");  // covers 200..400 x 100..300 in the window
    // (390 - 200) / 2 and (290 - 100) / 2 give 95,95, just inside the pad; 190 gives x -5, just
    // outside.
    tap(Vec2(390, 290));
    tap(Vec2(190, 290));
    EXPECT_EQ(log, (Log{"pad began", "pad ended", "pad passed"}));
    EXPECT_EQ(pad->convertToNodeSpace(Vec2(300, 200)), Vec2(50, 50));
}

TEST_F(TouchDispatchTest, ButtonThatRemovesItsOwnPopupOnReleaseRunsClean) {
    Node* popup = Node::create();  // owned only by the scene
    scene->addChild(popup, 10);
    Node* close = addPad(popup, "close");
    TouchListener* listener = close->getTouchListeners().front().get();
    // The handler replaces addPad's and still reads its captured this after the removal, so the
    // dispatcher has to keep the listener and this function alive until the call returns.
    listener->onTouchEnded = [this, popup](const Touch&) {
        popup->removeFromParent();  // the last owner of the popup and of this button
        log.push_back("closed");
    };
    tap(Vec2(50, 50));
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_EQ(log, (Log{"close began", "closed"}));
}

TEST_F(TouchDispatchTest, HolderThatLeftTheSceneGetsNothingMore) {
    // The reference keeps the pad alive, so the silence after the removal comes from its leaving
    // the scene and not from its destruction. It gets no cancel either.
    RefPtr<Node> pad = addPad(scene, "pad");
    touches().dispatchTouchBegan(Vec2(50, 50));
    pad->removeFromParent();
    touches().dispatchTouchMoved(Vec2(60, 50));
    touches().dispatchTouchEnded(Vec2(60, 50));
    EXPECT_EQ(log, (Log{"pad began"}));
    EXPECT_EQ(touches().activeTouchCount(), 0u);
}

TEST_F(TouchDispatchTest, TouchLocationsTrackStartAndPrevious) {
    Node* pad = addPad(scene, "pad");
    std::vector<Touch> seen;
    pad->getTouchListeners().front()->onTouchMoved = [&](const Touch& t) { seen.push_back(t); };
    touches().dispatchTouchBegan(Vec2(10, 10));
    touches().dispatchTouchMoved(Vec2(20, 15));
    touches().dispatchTouchMoved(Vec2(30, 25));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].getStartLocation(), Vec2(10, 10));
    // For the second move the previous location is that of the first move, not the start; the
    // delta is taken from it: 30,25 - 20,15 = 10,10.
    EXPECT_EQ(seen[1].getPreviousLocation(), Vec2(20, 15));
    EXPECT_EQ(seen[1].getLocation(), Vec2(30, 25));
    EXPECT_EQ(seen[1].getDelta(), Vec2(10, 10));
}

// A scroll-view-like container: takes over a descendant's touch once it is dragged farther than
// 10 points, unless the holder is itself such a container (the innermost one keeps the drag).
TouchListener* addDragInterceptor(Node* container, const std::string& name, Log& log) {
    TouchListener* listener = TouchListener::create();
    // A container does not claim a press itself; moves and the end reach it only once it has taken
    // the touch over.
    listener->onTouchBegan = [](const Touch&) { return false; };
    listener->onInterceptTouchMoved = [&log, name](const Touch& touch, Node* holder) {
        // rfind with position 0 matches only at the start of the name. Once one container holds
        // the touch, the others decline here.
        if (holder->getName().rfind("scroll", 0) == 0) return false;
        // Measured from the press and not from the last move, so many small steps add up; exactly
        // 10 is not enough.
        bool steal = touch.getLocation().distance(touch.getStartLocation()) > 10.0f;
        if (steal) log.push_back(name + " steals");
        return steal;
    };
    listener->onTouchMoved = [&log, name](const Touch&) { log.push_back(name + " moved"); };
    listener->onTouchEnded = [&log, name](const Touch&) { log.push_back(name + " ended"); };
    container->addTouchListener(listener);
    return listener;
}

TEST_F(TouchDispatchTest, AncestorStealsADraggedTouchAndTheHolderIsCancelled) {
    Node* scroll = Node::create();
    scroll->setName("scroll");
    scene->addChild(scroll);
    addDragInterceptor(scroll, "scroll", log);
    addPad(scroll, "button");
    touches().dispatchTouchBegan(Vec2(50, 50));
    touches().dispatchTouchMoved(Vec2(50, 55));  // within the threshold
    touches().dispatchTouchMoved(Vec2(50, 75));  // past it
    // The move 25 points from the press is the one that steals: the button is cancelled and the
    // same move goes to scroll. This one is its second.
    touches().dispatchTouchMoved(Vec2(50, 80));
    touches().dispatchTouchEnded(Vec2(50, 80));
    EXPECT_EQ(log, (Log{"button began", "button moved", "scroll steals", "button cancelled",
                        "scroll moved", "scroll moved", "scroll ended"}));
}

TEST_F(TouchDispatchTest, InnermostOfNestedContainersTakesTheDrag) {
    Node* outer = Node::create();
    outer->setName("scroll outer");
    scene->addChild(outer);
    addDragInterceptor(outer, "outer", log);
    Node* inner = Node::create();
    inner->setName("scroll inner");
    outer->addChild(inner);
    addDragInterceptor(inner, "inner", log);
    addPad(inner, "button");
    touches().dispatchTouchBegan(Vec2(50, 50));
    // 30 points pass both thresholds. The inner container is asked first, and once it holds the
    // touch the outer one declines it by name.
    touches().dispatchTouchMoved(Vec2(50, 80));
    touches().dispatchTouchMoved(Vec2(50, 90));
    touches().dispatchTouchEnded(Vec2(50, 90));
    EXPECT_EQ(log, (Log{"button began", "inner steals", "button cancelled", "inner moved",
                        "inner moved", "inner ended"}));
}

TEST_F(TouchDispatchTest, BoundHandlersTakeEveryPhaseAndSwallow) {
    // scene
    //  ├─ below   (pad at 0,0, z 0)
    //  └─ scroll  (drag interceptor, z 1)
    //      └─ bound (bound pad at 0,0)
    addPad(scene, "below");
    Node* scroll = Node::create();
    scroll->setName("scroll");
    scene->addChild(scroll, 1);
    addDragInterceptor(scroll, "scroll", log);
    scroll->addChild(BoundPad::create("bound", log));
    struct Case {
        const char* what;
        Vec2 press;
        std::vector<Vec2> moves;
        bool cancel;
        Log events;
    };
    // Without below in the log, the first cases show that bound swallows its claim. The press at
    // 150,50 misses both pads; scroll's own handler declines without logging. A 2-point drag stays
    // under the 10 that the interceptor needs, a 30-point one does not.
    const Case cases[] = {
        {"tap", {50, 50}, {}, false, {"bound began", "bound ended"}},
        {"small drag", {50, 50}, {{52, 50}}, false, {"bound began", "bound moved", "bound ended"}},
        {"cancelled", {50, 50}, {}, true, {"bound began", "bound cancelled"}},
        {"declined", {150, 50}, {}, false, {"bound passed", "below passed"}},
        {"taken over by the scroll",
         {50, 50},
         {{50, 80}},
         false,
         {"bound began", "scroll steals", "bound cancelled", "scroll moved", "scroll ended"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        touches().dispatchTouchBegan(c.press);
        for (Vec2 move : c.moves) touches().dispatchTouchMoved(move);
        Vec2 last = c.moves.empty() ? c.press : c.moves.back();
        if (c.cancel)
            touches().dispatchTouchCancelled(last);
        else
            touches().dispatchTouchEnded(last);
        EXPECT_EQ(log, c.events);
        EXPECT_EQ(touches().activeTouchCount(), 0u);
    }
}

TEST_F(TouchDispatchTest, FunctionSetOnABoundListenerTakesThatPhase) {
    BoundPad* pad = BoundPad::create("bound", log);
    scene->addChild(pad);
    // Takes the place of the bound ended handler only; began and moved still go to the pad's own
    // functions.
    pad->getTouchListeners().front()->onTouchEnded = [this](const Touch&) {
        log.push_back("function ended");
    };
    touches().dispatchTouchBegan(Vec2(50, 50));
    touches().dispatchTouchMoved(Vec2(55, 50));
    touches().dispatchTouchEnded(Vec2(55, 50));
    EXPECT_EQ(log, (Log{"bound began", "bound moved", "function ended"}));
}

TEST_F(TouchDispatchTest, ListenerMadeWhereAnotherWasDestroyedStartsBlank) {
    addPad(scene, "below");
    // Widgets' listeners come and go; the next listeners are made in what they leave.
    for (int i = 0; i < 4; ++i) {
        // Its listener is destroyed with handlers bound and swallowing on, which one made later
        // must not inherit.
        RefPtr<BoundPad> gone = BoundPad::create("gone", log);
        scene->addChild(gone.get(), 1);
        tap(Vec2(50, 50));
        gone->removeFromParent();
    }
    Director::getInstance()->step(kFrame);  // the pads' last references go with the frame
    log.clear();
    for (int i = 0; i < 4; ++i) {
        TouchListener* fresh = TouchListener::create();
        EXPECT_FALSE(fresh->isSwallowTouches());
        EXPECT_TRUE(fresh->isEnabled());
        EXPECT_EQ(fresh->getNode(), nullptr);
        EXPECT_FALSE(fresh->onTouchBegan);
        Node* holder = Node::create();
        holder->setContentSize(Size(100, 100));
        holder->addTouchListener(fresh);
        // On top of below at the pressed point, so a leftover handler would show in the log or
        // keep the touch from below.
        scene->addChild(holder, 1);
    }
    tap(Vec2(50, 50));  // handlers of none: the touch reaches the pad below
    EXPECT_EQ(log, (Log{"below began", "below ended"}));
}

TEST_F(TouchDispatchTest, NoRunningSceneNoDelivery) {
    addPad(scene, "pad");
    // The pad is under 50,50 and would claim the tap; after the reset there is no scene to search.
    Director::getInstance()->reset();
    tap(Vec2(50, 50));
    EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace engine::test
