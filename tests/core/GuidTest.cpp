// Every GUID the module and host exchange, against its registry text.
#include <windows.h>
#include <objbase.h>

#include <gtest/gtest.h>

#include "core/Guids.h"

namespace {

// Holds a pointer to the constant, so the tests check the very definition that the program links
// with.
struct SGuidCase {
    const GUID* guid;
    const wchar_t* text;
};

// Both tests walk this table, so a new GUID needs only a row here to be checked for its text and
// for uniqueness.
const SGuidCase kGuids[] = {
    {&IID_IVantorAppModuleUICtrl, L"{525F9D75-0264-46B1-B930-73D329DA8516}"},
    {&IID_ICommandExecutive, L"{B8C43BEB-494A-4416-96FF-F9AB3AD49A76}"},
    {&IID_IAppModuleAdaptor, L"{9C0E3A2A-A480-4319-89A3-826F055F5B28}"},
    {&IID_IZelvio, L"{EB0DF96E-2CE4-4234-A78C-55B0B3B9DEF5}"},
    {&IID_IZelvioUI, L"{C330A794-DE42-4272-A37A-F1C8C8DE1187}"},
    {&CLSID_ZelvioUIModule, L"{CC7A1B81-BCA0-430F-B458-5B3DE83096C9}"},
    {&CLSID_HostMainModule, L"{6EA5A959-E4BD-4D88-9F72-5D6843B026AF}"},
    {&CLSID_HostServicesModule, L"{70E5F067-15F7-49FA-90A3-01081AAB116B}"},
    {&IID_IAppSettings, L"{BA480A98-9FD5-4F62-B806-189AE9939E81}"},
    {&IID_IAppLanguage, L"{2FB6C7F2-10E0-4A59-9E40-4AEEDCD1486E}"},
    {&IID_IAppVariables, L"{92EA0EEC-099E-4DB2-A8F4-F79E761039E8}"},
    {&CLSID_SnapshotModule, L"{C5812E94-CF24-430D-AF31-90F3A69FEF9E}"},
    {&IID_ISnapshotService, L"{BD698AA3-E905-4A76-95CB-34EF061FA93D}"},
    {&CLSID_ZelvioModule, L"{E239E31D-08A0-4521-B3CF-C6BE3CAA03D3}"},
    {&CLSID_EditingItemsReceiverModule, L"{F04F6B79-020D-4914-8764-F98B8DB66810}"},
    {&IID_IEditingItemsReceiver, L"{CB55C25F-F21A-4E6E-8D31-79FCBFEBC498}"},
    {&CLSID_ReservedHostModule, L"{9DB7D35F-A812-4B12-8CE0-437EEC734839}"},
    {&IID_IReservedHostService, L"{66BD3886-2DD5-493C-9E36-52CA751C64F0}"},
};

TEST(Guids, EachMatchesItsRegistryText) {
    for (const SGuidCase& c : kGuids) {
        GUID parsed = {};
        // IIDFromString takes a non-const string but only reads it, hence the cast. The assertion
        // stops at text that cannot be parsed, so the comparison below always has a parsed value.
        ASSERT_EQ(S_OK, IIDFromString(const_cast<LPOLESTR>(c.text), &parsed)) << c.text;
        EXPECT_TRUE(IsEqualGUID(parsed, *c.guid)) << c.text;
    }
}

TEST(Guids, AreAllDistinct) {
    const size_t count = sizeof(kGuids) / sizeof(kGuids[0]);
    // Starting j after i compares each pair once and never a GUID with itself. The 18 rows give 18
    // * 17 / 2 = 153 comparisons, and the two printed indexes name the rows that clash.
    for (size_t i = 0; i < count; ++i)
        for (size_t j = i + 1; j < count; ++j) EXPECT_FALSE(IsEqualGUID(*kGuids[i].guid, *kGuids[j].guid)) << i << " " << j;
}

}  // namespace
