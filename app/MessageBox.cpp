/*
 * Shows the game's message boxes through the platform's dialogs, with every backslash in the text
 * shown as '/'.
 */
#include "app/MessageBox.h"

#include <algorithm>

#include "platform/Services.h"

std::string ShownText(std::string_view text) {
    std::string shown(text);
    std::replace(shown.begin(), shown.end(), '\\', '/');
    return shown;
}

int MessageBox(const char* text, const char* caption, unsigned style) {
    const std::string body = ShownText(text ? text : "");
    const std::string title = ShownText(caption ? caption : "");
    // The low four bits choose the buttons: MB_YESNO | MB_ICONQUESTION is 0x24, and 0x24 & 0x0F is
    // 4. Every other style shows an error and answers IDOK.
    if ((style & 0x0F) == MB_YESNO)
        return platform::GetDialogs().AskYesNo(body, title) ? IDYES : IDNO;
    platform::GetDialogs().ShowError(body, title);
    return IDOK;
}
