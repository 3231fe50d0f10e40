// The close buttons of the modal editing dialogs: which names end a dialog, and how.
#include <gtest/gtest.h>

#include <string>

#include "dialogs/CloseButtons.h"

namespace {

TEST(CloseButtons, OkCancelAndCloseEndTheDialogAndNothingElseDoes) {
    struct SCase {
        const wchar_t* name;
        const char* ran;  // "ok", "cancel" or "" (not a close button)
    };
    const SCase cases[] = {
        {L"BtnOK", "ok"},         {L"btnok", "ok"},         {L"BtnCancel", "cancel"}, {L"BTNCANCEL", "cancel"},
        {L"Close", "cancel"},     {L"close", "cancel"},     {L"BtnClose", ""},        {L"BtnOK ", ""},
        {L"OK", ""},              {L"", ""},                {nullptr, ""},
    };
    for (const SCase& c : cases) {
        std::string ran;
        const bool handled = RunCloseButton(c.name, [&] { ran += "ok"; }, [&] { ran += "cancel"; });
        const std::wstring name = c.name ? c.name : L"(null)";
        EXPECT_EQ(std::string(c.ran), ran) << std::string(name.begin(), name.end());
        EXPECT_EQ(*c.ran != '\0', handled) << std::string(name.begin(), name.end());
    }
}

}  // namespace
