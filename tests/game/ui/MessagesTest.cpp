/*
 * Drives the game's short on-screen texts frame by frame: a fading error line, notification cards,
 * a timed notice, and the helper that hands out the error icon. The fixtures build each component
 * by hand and fill its public fields; a test then calls it, steps the scene and reads back labels,
 * animator states, logged errors or recorded plays. The error line fades by game time, while cards
 * and the notice go away through an animator event at the end of a state, so their fixtures build
 * small controllers that carry that event.
 */
#include <gmock/gmock.h>

#include "engine/anim/Animator.h"
#include "engine/core/Template.h"
#include "engine/ui/Image.h"
#include "game/core/Session.h"
#include "game/ui/Message.h"
#include "game/ui/MessageView.h"
#include "game/ui/Notification.h"
#include "game/ui/NotificationManager.h"
#include "game/ui/ShellFixture.h"
#include "game/ui/UIHelper.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Message takes the label's position and colour at its first activation and returns to them after
// a fade, so both are set before the first step. The placeholder text shows that activation clears
// it.
class MessageTest : public test::ShellFixture {
protected:
    MessageTest() {
        scene.Load([&] {
            eng::GameObject* object = Object("Message");
            object->transform().SetPosition({10.f, 20.f, 0.f});
            label = object->AddComponent<eng::Label>();
            label->SetColor({1.f, 0.2f, 0.2f, 1.f});
            label->SetText("authored placeholder");
            message = object->AddComponent<Message>();
            message->messageText = label;
        });
        scene.Step(0.02);  // first active: takes position and colour, clears the line
    }

    eng::Label* label = nullptr;
    Message* message = nullptr;
};

TEST_F(MessageTest, FirstActivationRemembersPlaceAndColourAndClearsTheLine) {
    EXPECT_EQ(Session::Of(scene).Get<Message>(), message);
    EXPECT_EQ(message->startPosition, eng::Vec3(10.f, 20.f, 0.f));
    EXPECT_EQ(message->startColor, eng::Color(1.f, 0.2f, 0.2f, 1.f));
    EXPECT_EQ(label->text(), "");
}

TEST_F(MessageTest, ShowsWithTheErrorSoundAndFadesOverOneSecondOfGameTime) {
    message->ShowMessage("Not enough coins");
    EXPECT_EQ(label->text(), "Not enough coins");
    EXPECT_EQ(message->shownText(), "Not enough coins");
    EXPECT_TRUE(message->isAnimating);
    EXPECT_FLOAT_EQ(label->color().a, 1.f);
    Run(0.5);
    EXPECT_NEAR(message->alpha, 0.5f, 1e-4f);
    EXPECT_NEAR(label->color().a, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(label->color().r, 1.f);
    scene.Step(0.02);
    EXPECT_EQ(Plays("error"), 1u);
    EXPECT_EQ(null->Plays("error")[0].params.pitch, 1.f);
    Run(0.6);
    EXPECT_FALSE(message->isAnimating);
}

// When the fade ends, alpha goes back to 1 and the label is switched off instead. The move to the
// origin is undone from startPosition, or the next message would appear where the last one was
// left.
TEST_F(MessageTest, AfterTheFadeTheLineIsHiddenEmptyAndBackInPlace) {
    message->ShowMessage("Inventory is full");
    message->transform().SetPosition({0.f, 0.f, 0.f});  // an animation moved it
    Run(1.2);
    EXPECT_EQ(label->text(), "");
    EXPECT_FALSE(label->enabled());
    EXPECT_EQ(message->shownText(), "");
    EXPECT_EQ(message->transform().position(), eng::Vec3(10.f, 20.f, 0.f));
    EXPECT_EQ(label->color(), message->startColor);
    EXPECT_FLOAT_EQ(message->alpha, 1.f);
}

// The first fade stands at 0.4 when the second message comes. After 0.8 more the new fade is at 1
// - 0.8 = 0.2; had the first one run on, it would have ended 0.4 seconds in and cleared the second
// text.
TEST_F(MessageTest, ASecondMessageReplacesTheFirstAtFullOpacityWithItsOwnFade) {
    message->ShowMessage("first");
    Run(0.6);
    message->ShowMessage("second");
    EXPECT_EQ(label->text(), "second");
    EXPECT_FLOAT_EQ(message->alpha, 1.f);
    EXPECT_FLOAT_EQ(label->color().a, 1.f);
    Run(0.8);
    EXPECT_EQ(label->text(), "second") << "its fade started again from the beginning";
    EXPECT_NEAR(message->alpha, 0.2f, 1e-4f);
    Run(0.3);
    EXPECT_EQ(label->text(), "");
    EXPECT_EQ(Plays("error"), 2u);
}

TEST_F(MessageTest, TheFadeHoldsWhileTheGameIsPaused) {
    message->ShowMessage("paused");
    eng::Time::SetTimeScale(0.f);
    Run(2.0);
    EXPECT_EQ(label->text(), "paused");
    EXPECT_FLOAT_EQ(message->alpha, 1.f);
}

class NotificationTest : public test::ShellFixture {
protected:
    NotificationTest() {
        eng::AnimatorController controller;
        controller.states.push_back({"Show", 2.f, false, 1.f});
        // The event's place, 1, is a share of the state and not a number of seconds: in the state
        // of length 2 it comes after two seconds, so a card is still there at 1.1 and gone at 2.1.
        controller.events.push_back({"Show", 1.f, Notification::HideEvent});
        auto shared = std::make_shared<const eng::AnimatorController>(std::move(controller));
        card = std::make_shared<eng::Template>("NotificationCard", [shared](eng::GameObject& root) {
            eng::Scene& s = root.scene();
            eng::GameObject* icon = s.CreateObject("Icon", &root);
            eng::GameObject* text = s.CreateObject("Text", &root);
            auto* n = root.AddComponent<Notification>();
            n->_iconMessage = icon->AddComponent<eng::Image>();
            n->_message = text->AddComponent<eng::Label>();
            n->_animator = root.AddComponent<eng::Animator>(shared);
        });
        eng::GameObject* object = Object("Notifications");
        storage = Object("Storage", object);
        manager = object->AddComponent<NotificationManager>();
        manager->_notificationTemplate = card;
        manager->_storage = storage;
        // The colour is picked by the number of the message type, so this list has to follow the
        // order of the enum: Default, Succses, Error.
        manager->_messageColors = {eng::Color::White(), {0.f, 1.f, 0.f, 1.f}, {1.f, 0.f, 0.f, 1.f}};
    }

    Notification* Card(size_t i) const { return storage->children().at(i)->GetComponent<Notification>(); }

    eng::TemplatePtr card;
    eng::GameObject* storage = nullptr;
    NotificationManager* manager = nullptr;
};

TEST_F(NotificationTest, ACardTakesIconTextAndTheColourOfItsTypeWithAPop) {
    struct Case {
        MessageType type;
        eng::Color color;
    };
    const Case cases[] = {{MessageType::Default, eng::Color::White()},
                          {MessageType::Succses, {0.f, 1.f, 0.f, 1.f}},
                          {MessageType::Error, {1.f, 0.f, 0.f, 1.f}}};
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        // The queued number makes the random pitch predictable: 0.92 goes in before the call and
        // comes out as the pitch of the first recorded pop.
        eng::Random::QueueFloat(0.92f);
        manager->SetNotification("Day " + std::to_string(i), eng::Sprite{"Icons/Coin"}, cases[i].type);
        Notification* n = Card(i);
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(n->_message->text(), "Day " + std::to_string(i));
        EXPECT_EQ(n->_message->color(), cases[i].color);
        EXPECT_EQ(n->_iconMessage->sprite.name, "Icons/Coin");
    }
    scene.Step(0.02);
    const auto pops = null->Plays("pop");
    ASSERT_EQ(pops.size(), 3u);
    EXPECT_FLOAT_EQ(pops[0].params.pitch, 0.92f);
    EXPECT_THAT(manager->CardTexts(), ElementsAre("Day 0", "Day 1", "Day 2"));
}

// Each card lives two seconds. The first starts at 0 and the second at 1.0; at 2.1 the first is
// over and the second is 1.1 old, and at 3.1 both are over. The empty storage shows that the ended
// objects are gone, not just left out of CardTexts.
TEST_F(NotificationTest, CardsEndThemselvesWhenTheirAnimationEnds) {
    manager->SetNotification("first", {}, MessageType::Succses);
    Run(1.0);
    manager->SetNotification("second", {}, MessageType::Succses);
    EXPECT_THAT(manager->CardTexts(), ElementsAre("first", "second"));
    Run(1.1);
    EXPECT_THAT(manager->CardTexts(), ElementsAre("second"));
    Run(1.0);
    EXPECT_THAT(manager->CardTexts(), IsEmpty());
    EXPECT_TRUE(storage->children().empty());
}

// With one colour left, type 2 has no entry. The message still has to reach the player, so the
// card turns white and the gap is logged as an error.
TEST_F(NotificationTest, ATypeWithoutAColourStillShowsTheCardInWhite) {
    manager->_messageColors.resize(1);
    manager->SetNotification("odd", {}, MessageType::Error);
    ASSERT_EQ(storage->children().size(), 1u);
    EXPECT_EQ(Card(0)->_message->color(), eng::Color::White());
    EXPECT_TRUE(eng::Log::Contains("no colour for message type 2", eng::LogLevel::Error));
}

TEST_F(NotificationTest, WithoutATemplateNothingIsAddedOrPlayed) {
    manager->_notificationTemplate = nullptr;
    manager->SetNotification("lost", {}, MessageType::Default);
    scene.Step(0.02);
    EXPECT_TRUE(storage->children().empty());
    EXPECT_EQ(Plays("pop"), 0u);
}

class MessageViewTest : public test::ShellFixture {
protected:
    MessageViewTest() {
        eng::AnimatorController c;
        c.parameters = {{"Show", eng::AnimatorController::ParamType::Trigger, 0.f},
                        {"Hide", eng::AnimatorController::ParamType::Trigger, 0.f}};
        c.states = {{"Hidden", 0.f, true, 1.f}, {"Shown", 0.2f, false, 1.f}, {"Hiding", 0.2f, false, 1.f}};
        c.defaultState = "Hidden";
        // Both transitions start from any state, so each trigger works whatever is playing. The
        // event at the end of Hiding is what makes the view switch its label off.
        c.transitions = {{"*", "Shown", {{"Show", eng::AnimatorController::Mode::Trigger, 0.f}}, {}, false},
                         {"*", "Hiding", {{"Hide", eng::AnimatorController::Mode::Trigger, 0.f}}, {}, false}};
        c.events = {{"Hiding", 1.f, MessageView::HideTrigger}};
        scene.Load([&] {
            eng::GameObject* object = Object("Notice");
            label = object->AddComponent<eng::Label>();
            label->SetEnabled(false);
            animator =
                object->AddComponent<eng::Animator>(std::make_shared<const eng::AnimatorController>(c));
            view = object->AddComponent<MessageView>();
        });
    }

    eng::Label* label = nullptr;
    eng::Animator* animator = nullptr;
    MessageView* view = nullptr;
};

// At 0.5 the notice is shown; at 1.25 its one second is over and Hiding plays; at 1.75 that state,
// 0.2 long, has ended and the label is off, though it keeps its text. The fixture never sets
// _textView, so the view has found the label on its own object.
TEST_F(MessageViewTest, ShowForATimeHidesAgainAtTheEndOfTheHideAnimation) {
    ASSERT_EQ(view->_textView.get(), label);
    view->SetMessage("Rain makes plants grow faster");
    view->Show(1.f);
    EXPECT_TRUE(label->enabled());
    Run(0.5, 0.25);
    EXPECT_TRUE(animator->IsInState("Shown"));
    EXPECT_TRUE(label->enabled());
    Run(0.75, 0.25);
    EXPECT_TRUE(animator->IsInState("Hiding"));
    Run(0.5, 0.25);
    EXPECT_FALSE(label->enabled());
    EXPECT_EQ(label->text(), "Rain makes plants grow faster");
}

// A time of 0 means no time limit, not an immediate hide.
TEST_F(MessageViewTest, ShowWithoutATimeStaysUntilHidden) {
    view->Show(0.f);
    Run(3.0);
    EXPECT_TRUE(label->enabled());
    EXPECT_TRUE(animator->IsInState("Shown"));
    view->StartHide();
    Run(0.5);
    EXPECT_FALSE(label->enabled());
}

// The session does not keep the helper alive: after the object is destroyed and a step has passed,
// the lookup gives null again, so a pointer from an earlier lookup must not be kept.
TEST(UIHelperTest, HandsOutTheErrorIconThroughTheSessionWhileItLives) {
    eng::Scene scene;
    EXPECT_EQ(Session::Of(scene).Get<UIHelper>(), nullptr);
    auto* helper = scene.CreateObject("UIHelper")->AddComponent<UIHelper>();
    helper->_errorIcon = eng::Sprite{"Icons/Error"};
    ASSERT_EQ(Session::Of(scene).Get<UIHelper>(), helper);
    EXPECT_EQ(Session::Of(scene).Get<UIHelper>()->GetErrorIcon().name, "Icons/Error");
    scene.Destroy(&helper->gameObject());
    scene.Step(0.02);
    EXPECT_EQ(Session::Of(scene).Get<UIHelper>(), nullptr);
}

}  // namespace
}  // namespace game
