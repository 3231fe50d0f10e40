// Scripts for the scripted slave-mode peer (tools/peer): each test writes one
// into a fresh temporary folder and reads back what the peer logged. Used on
// the test's own thread.
#pragma once

#include <windows.h>

#include <fstream>
#include <sstream>
#include <string>

#include "framework/String.h"
#include "tests/support/TestPaths.h"

namespace media_tests {

inline std::string Narrow(const wchar_t* text) {
    CStringA utf8 = CStringToCodePage(text, CP_UTF8);
    return std::string(utf8.GetString());
}

// A folder of its own for each call, under the system's temporary folder.
// Process ids come back in later runs, so the time is part of the name too.
inline CString FreshFolder(const wchar_t* tag) {
    static LONG counter = 0;
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    CString base = CString(temp) + L"zelvio-media-tests";
    CreateDirectoryW(base, nullptr);
    CString folder;
    folder.Format(L"%s\\%s-%lu-%lu-%ld", base.GetString(), tag, GetCurrentProcessId(), GetTickCount(),
                  InterlockedIncrement(&counter));
    CreateDirectoryW(folder, nullptr);
    return folder + L"\\";
}

class PeerScript {
public:
    // name: the script's file name (the player's protocol tests put the
    // MediaInfo stand-in's duration in it).
    PeerScript(const std::string& text, const wchar_t* name = L"script.txt")
        : m_path(FreshFolder(L"peer") + name) {
        DeleteFileW(LogPath());  // the peer appends to it
        std::ofstream out(Narrow(m_path).c_str(), std::ios::binary);
        out << text;
    }
    const CString& Path() const { return m_path; }
    CString LogPath() const { return m_path + L".log"; }

    std::string Log() const {
        std::ifstream in(Narrow(LogPath()).c_str(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // How many logged lines begin with the prefix.
    int CountLogged(const std::string& prefix) const {
        std::istringstream lines(Log());
        std::string line;
        int count = 0;
        while (std::getline(lines, line))
            if (line.compare(0, prefix.size(), prefix) == 0) ++count;
        return count;
    }
    // Waits (polling) until at least count logged lines begin with the prefix.
    bool WaitLogged(const std::string& prefix, int count = 1, DWORD timeoutMs = 10000) const {
        DWORD start = GetTickCount();
        while (GetTickCount() - start < timeoutMs) {
            if (CountLogged(prefix) >= count) return true;
            Sleep(20);
        }
        return false;
    }

private:
    CString m_path;
};

// Command line that runs the peer of the build on a script.
inline CString PeerCommandLine(const PeerScript& script) {
    CString line;
    line.Format(L"\"%szelvio_peer.exe\" \"%s\"", testing_support::BinFolder().GetString(), script.Path().GetString());
    return line;
}

}  // namespace media_tests
