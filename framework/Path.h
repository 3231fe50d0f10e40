// Paths: joining a folder and a name, the folder of a path, the system's
// temporary folder, the full path and folder of a loaded module's file (the
// process's executable for NULL), however long, and the form in which the
// system's file calls take a path of MAX_PATH characters or more. Free
// functions; any thread.
#pragma once

#include <windows.h>

#include "framework/String.h"

// folder + name with one separator between them: none added when folder ends
// in a backslash or a slash, nor to an empty folder.
CString JoinPath(const CString& folder, const wchar_t* name);

// The part of path before its last backslash or slash, with or without that
// separator; empty when the path holds none.
CString FolderOf(const CString& path, bool keepSeparator);

// The system's temporary folder with its trailing backslash; empty when the
// system gives none that fits in MAX_PATH (a name made from an empty folder
// would otherwise stand at the root of the drive or in the current folder).
CString TemporaryFolder();

// True when nothing stands at path: no file and no folder (a name to write a
// new file under without replacing anybody's). A path that cannot be looked at
// (no access, a bad name) is not free.
bool IsFreeFileName(const CString& path);

// Empty when the path cannot be read.
CString GetModuleFilePath(HMODULE module);

// The folder of that path, with or without its trailing backslash; empty when
// the path cannot be read or holds no backslash.
CString GetModuleFilePathFolder(HMODULE module, bool keepBackslash);

// A path of MAX_PATH characters or more made whole and put in the "\\?\" form
// ("\\?\UNC\" for a share) that the system's file calls take at any length;
// a shorter path, or one in that form already, as it is.
CString ExtendedLengthPath(const CString& path);
