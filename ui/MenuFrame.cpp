// The menus brought to life: the mouse dispatched to the widgets, and the frame's drawing
// with its loading steps, dialogues and fades.
#include "app/Window.h"
#include "platform/Events.h"
#include "ui/DialogueBoxWidget.h"
#include "ui/FadeTransitionWidget.h"
#include "ui/LoadingScreenWidget.h"
#include "ui/MenuCanvas.h"
#include "ui/MenuSystem.h"

namespace {

// Only these four kinds take hits; every other widget type never receives mouse events.
bool IsHitTested(int type) {
    return type == kButtonWidget || type == kOptionSelectorWidget || type == kModelSelectorWidget ||
           type == kDialogueBoxWidget;
}

// Both edges count as inside; the halves may be fractional.
bool Contains(const Widget& widget, int x, int y) {
    const float halfW = widget.w / 2.0f;
    const float halfH = widget.h / 2.0f;
    // For a widget at x 100 with width 50, the points from 75 through 125 are inside.
    return widget.x - halfW <= x && x <= widget.x + halfW && widget.y - halfH <= y &&
           y <= widget.y + halfH;
}

}  // namespace

void MenuSystem::HandleMouse(unsigned message, int x, int y) {
    if (message != platform::WM_MOUSEMOVE && message != platform::WM_LBUTTONDOWN &&
        message != platform::WM_LBUTTONUP)
        return;
    // With no menus the event is dropped. If no menu is current yet, the first menu becomes
    // current.
    if (menus.empty()) return;
    if (!currentMenu) currentMenu = &menus.front();
    DispatchMouse(message, x, y);
}

void MenuSystem::DispatchMouse(unsigned message, int x, int y) {
    // While a popup is open and the current menu is the one named in popupTakesMouseOn, the
    // popup's widgets take the mouse instead of the current menu's.
    const bool popupTakesMouse =
        popupMenu && !popupTakesMouseOn.empty() && currentMenu->name == popupTakesMouseOn;
    Menu* walked = popupTakesMouse ? popupMenu : currentMenu;
    std::vector<WidgetNode>& list = walked->widgets;
    // The walk stops as soon as a fade starts, so no later widget reacts to the release that
    // started it.
    for (std::size_t i = 0; i < list.size() && !runningFade; ++i) {
        WidgetNode& node = list[i];
        Widget& widget = *node.widget;
        if (!IsHitTested(widget.type) || !Contains(widget, x, y)) {
            // A move outside a widget that is hovered sends it a leave.
            if (message == platform::WM_MOUSEMOVE && widget.hovered) widget.OnMouseLeave();
            continue;
        }
        if (message == platform::WM_MOUSEMOVE) {
            if (!widget.hovered) widget.OnMouseEnter();
        } else if (message == platform::WM_LBUTTONDOWN) {
            widget.OnMouseDown(x, y);
        } else {
            widget.OnMouseUp(x, y);
            // Every release over a hit-tested widget records its node id, even when the node has
            // no target.
            lastReleasedId = node.id;
            if (widget.type != kButtonWidget || !node.target) continue;
            // A target named exitTarget stops the window instead of changing menu.
            if (node.target->name == exitTarget) {
                window.SetRunning(false);
                continue;
            }
            // The button gets a leave before the switch, so it is not still hovered or pressed
            // when this menu comes back.
            widget.OnMouseLeave();
            // If a transition exists between the two menus, the switch waits for the fade; if not,
            // it happens at once.
            runningFade = FindTransition(*currentMenu, node.target->name);
            if (runningFade) {
                nextMenu = node.target;
            } else {
                currentMenu = node.target;
                // The widgets of the new menu under the pointer hear of it at once.
                HandleMouse(platform::WM_MOUSEMOVE, x, y);
            }
        }
    }
}

bool MenuSystem::DrawDialogueBox(Widget& widget) {
    auto& box = static_cast<DialogueBoxWidget&>(widget);
    // With no active request the box is reset, so a later request starts it afresh.
    if (!dialogueActive) {
        box.Reset();
        return false;
    }
    if (box.dialogueName != activeDialogueName) return false;
    // Start is called every frame while the request is active, with the pending event.
    box.Start(dialogueEvent);
    box.Draw();
    // A state of -1 from the box ends the request.
    if (box.GetState() == -1) dialogueActive = false;
    return true;
}

// The current menu's own widgets; false when a loading screen moved on and ended the pass.
bool MenuSystem::DrawMenuWidgets() {
    Menu* menu = currentMenu;
    bool requestFound = false;
    for (std::size_t i = 0; i < menu->widgets.size(); ++i) {
        WidgetNode& node = menu->widgets[i];
        Widget& widget = *node.widget;
        // While a switch is pending, hovered widgets get a leave so that nothing stays
        // highlighted.
        if (nextMenu && widget.hovered) widget.OnMouseLeave();
        switch (widget.type) {
            case kFadeTransitionWidget:
            case kDialoguePortrait:
                break;  // portraits are drawn by their dialogue box
            case kDialogueBoxWidget:
                // The box is drawn before the flag is tested, so every box is reached even after a
                // request has been found.
                requestFound = DrawDialogueBox(widget) || requestFound;
                break;
            default:
                widget.Draw();
                break;
        }
        if (widget.type == kLoadingScreenWidget && !runningFade &&
            static_cast<LoadingScreenWidget&>(widget).RunStep()) {
            // When a loading screen finishes a step that moves on, its node is activated and the
            // pass ends without drawing the rest of the menu.
            ActivateNode(node);
            return false;
        }
    }
    // A request for a dialogue this menu does not hold would never end: it is dropped.
    if (dialogueActive && !requestFound) StopDialogue();
    return true;
}

void MenuSystem::DrawPopup() {
    if (!popupMenu) return;
    for (std::size_t i = 0; i < popupMenu->widgets.size(); ++i)
        popupMenu->widgets[i].widget->Draw();
}

void MenuSystem::DrawFade() {
    if (nextMenu) {
        if (runningFade) runningFade->Draw();
        // The switch happens once the fade level reaches 1, or at once when there is no fade. The
        // popup and any dialogue close with it.
        if (!runningFade || runningFade->GetLevel() >= 1.0f) {
            currentMenu = nextMenu;
            nextMenu = nullptr;
            popupMenu = nullptr;
            dialogueActive = false;
        }
    } else if (runningFade) {
        // After the switch the same fade keeps drawing until its level falls to 0, and then it is
        // dropped.
        if (runningFade->GetLevel() > 0.0f)
            runningFade->Draw();
        else
            runningFade = nullptr;
    }
}

void MenuSystem::Draw() {
    MenuCanvas& canvas = GetMenuCanvas();
    canvas.BeginMenus();
    if (!menus.empty()) {
        if (!currentMenu) currentMenu = &menus.front();
        // Shared widgets are drawn first, so the menu's own widgets, the popup and the fade are
        // drawn over them in that order.
        if (currentMenu->sharedWidgets)
            for (std::size_t i = 0; i < currentMenu->sharedWidgets->size(); ++i)
                (*currentMenu->sharedWidgets)[i].widget->Draw();
        DrawMenuWidgets();
        DrawPopup();
        DrawFade();
    }
    canvas.EndMenus();
}
