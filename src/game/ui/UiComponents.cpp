/*
 * Ties interface component classes to the text names by which scene data refers to them.
 * RegisterUiComponents makes one Register call per class on the registry it is given and keeps no
 * state of its own.
 */
#include "game/ui/UiComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/ColorCodec.h"
#include "game/interaction/Interaction.h"
#include "game/ui/AnimateText.h"
#include "game/ui/AnimatedTextReveal.h"
#include "game/ui/ControlsHelp.h"
#include "game/ui/GamepadNavigator.h"
#include "game/ui/KeepClearOfPages.h"
#include "game/ui/KeyboardShortcuts.h"
#include "game/ui/LanguageButton.h"
#include "game/ui/LocalizedLabel.h"
#include "game/ui/Message.h"
#include "game/ui/MessageView.h"
#include "game/ui/Notification.h"
#include "game/ui/NotificationManager.h"
#include "game/ui/Page.h"
#include "game/ui/PageManager.h"
#include "game/ui/PauseManager.h"
#include "game/ui/SaveWarning.h"
#include "game/ui/Settings.h"
#include "game/ui/ShellButton.h"
#include "game/ui/Tutorial.h"
#include "game/ui/TutorialLine.h"
#include "game/ui/UIHelper.h"

namespace game {

// The names are plain strings, independent of the C++ identifiers: renaming a class leaves its key
// unchanged, while editing a string breaks scene data that still uses the old one. A new interface
// component needs its header included above and a line here before scene data can name it.
void RegisterUiComponents(eng::ComponentRegistry& registry) {
    registry.Register<LocalizedLabel>("LocalizedLabel");
    registry.Register<Page>("Page");
    registry.Register<KeepClearOfPages>("KeepClearOfPages");
    registry.Register<PageManager>("PageManager");
    registry.Register<PauseManager>("PauseManager");
    registry.Register<Message>("Message");
    registry.Register<SaveWarning>("SaveWarning");
    registry.Register<Settings>("Settings");
    registry.Register<NotificationManager>("NotificationManager");
    registry.Register<Notification>("Notification");
    registry.Register<MessageView>("MessageView");
    registry.Register<UIHelper>("UIHelper");
    registry.Register<ShellButton>("ShellButton");
    registry.Register<KeyboardShortcuts>("KeyboardShortcuts");
    registry.Register<ControlsHelp>("ControlsHelp");
    registry.Register<GamepadNavigator>("GamepadNavigator");
    registry.Register<LanguageButton>("LanguageButton");
    registry.Register<Tutorial>("Tutorial");
    // Registered apart from Tutorial because the line is a component in its own right, which
    // Tutorial reaches through a reference.
    registry.Register<TutorialLine>("TutorialLine");
    registry.Register<AnimatedTextReveal>("AnimatedTextReveal");
    registry.Register<AnimateText>("AnimateText");
}

}  // namespace game
