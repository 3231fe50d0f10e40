// Every GUID that the module and its host exchange, defined once in Guids.cpp.
// Constant data; read from any thread.
#pragma once

#include <windows.h>

extern const GUID IID_IVantorAppModuleUICtrl;  // {525F9D75-0264-46B1-B930-73D329DA8516}
extern const GUID IID_ICommandExecutive;  // {B8C43BEB-494A-4416-96FF-F9AB3AD49A76}
extern const GUID IID_IAppModuleAdaptor;  // {9C0E3A2A-A480-4319-89A3-826F055F5B28}
extern const GUID IID_IZelvio;  // {EB0DF96E-2CE4-4234-A78C-55B0B3B9DEF5}
extern const GUID IID_IZelvioUI;  // {C330A794-DE42-4272-A37A-F1C8C8DE1187}
extern const GUID CLSID_ZelvioUIModule;  // {CC7A1B81-BCA0-430F-B458-5B3DE83096C9}
extern const GUID CLSID_HostMainModule;  // {6EA5A959-E4BD-4D88-9F72-5D6843B026AF}
extern const GUID CLSID_HostServicesModule;  // {70E5F067-15F7-49FA-90A3-01081AAB116B}
extern const GUID IID_IAppSettings;  // {BA480A98-9FD5-4F62-B806-189AE9939E81}
extern const GUID IID_IAppLanguage;  // {2FB6C7F2-10E0-4A59-9E40-4AEEDCD1486E}
extern const GUID IID_IAppVariables;  // {92EA0EEC-099E-4DB2-A8F4-F79E761039E8}
extern const GUID CLSID_SnapshotModule;  // {C5812E94-CF24-430D-AF31-90F3A69FEF9E}
extern const GUID IID_ISnapshotService;  // {BD698AA3-E905-4A76-95CB-34EF061FA93D}
extern const GUID CLSID_ZelvioModule;  // {E239E31D-08A0-4521-B3CF-C6BE3CAA03D3}
extern const GUID CLSID_EditingItemsReceiverModule;  // {F04F6B79-020D-4914-8764-F98B8DB66810}
extern const GUID IID_IEditingItemsReceiver;  // {CB55C25F-F21A-4E6E-8D31-79FCBFEBC498}
extern const GUID CLSID_ReservedHostModule;  // {9DB7D35F-A812-4B12-8CE0-437EEC734839}
extern const GUID IID_IReservedHostService;  // {66BD3886-2DD5-493C-9E36-52CA751C64F0}
