// CConsoleProcess: one child program whose standard input, output and error are
// redirected to anonymous pipes held here. It knows nothing about what it runs.
//
// The owner (the media player) embeds it; one reader thread reads and writes
// through it while another thread may call Terminate and Close. Every handle is
// taken out of its field atomically before it is closed, so two threads closing
// at once close each handle exactly once.
#pragma once

#include <windows.h>

class CConsoleProcess {
public:
    CConsoleProcess();
    virtual ~CConsoleProcess();
    CConsoleProcess(const CConsoleProcess&) = delete;
    CConsoleProcess& operator=(const CConsoleProcess&) = delete;

    // Starts the child; the command line must be writable (CreateProcessW may
    // change it). DETACHED_PROCESS is always added to the flags.
    BOOL Create(LPWSTR commandLine, DWORD creationFlags);
    // Writes the text as it is (no newline added); bytes written, 0 on failure.
    int Write(const char* text);
    // One line of output without its terminator (CR, LF or CR LF). With
    // onlyIfReady, returns FALSE at once when no byte is waiting.
    BOOL ReadLine(char* buffer, int bufferSize, BOOL onlyIfReady);
    BOOL IsOutputEmpty();
    // Ends a child that is still running; FALSE when none runs.
    BOOL Terminate(UINT exitCode);
    // Waits for the child to end, then closes every handle.
    void Close();

    // The child's process handle (NULL when none is held); for waiting only.
    HANDLE GetProcessHandle() const;

    // Longest line ReadLine assembles before it returns what it has.
    static constexpr int kMaxLine = 4096;

private:
    BOOL StartChild(LPWSTR commandLine, DWORD creationFlags, HANDLE childIn, HANDLE childOut);

    PROCESS_INFORMATION m_pi;
    HANDLE m_hStdoutRead;
    HANDLE m_hStdinWrite;
};
