#include "media/ConsoleProcess.h"

#include <cstring>

#include "framework/KernelHandle.h"
#include "framework/Lock.h"

namespace {

HANDLE LoadHandle(HANDLE const& field) {
    return static_cast<HANDLE>(InterlockedCompareExchangePointer(
        const_cast<PVOID volatile*>(reinterpret_cast<PVOID const volatile*>(&field)), nullptr, nullptr));
}

HANDLE TakeHandle(HANDLE& field) {
    return static_cast<HANDLE>(InterlockedExchangePointer(reinterpret_cast<PVOID volatile*>(&field), nullptr));
}

void PublishHandle(HANDLE& field, HANDLE value) {
    InterlockedExchangePointer(reinterpret_cast<PVOID volatile*>(&field), value);
}

void CloseTaken(HANDLE& field) { const CKernelHandle taken(TakeHandle(field)); }

// The child is started a moment after CreateProcessW returns; callers rely on
// its first output being on its way when Create returns.
constexpr DWORD kStartPauseMs = 500;

// Reads exactly count bytes that are known to wait in the pipe.
bool TakeWaiting(HANDLE pipe, char* into, DWORD count) {
    while (count > 0) {
        DWORD read = 0;
        if (!ReadFile(pipe, into, count, &read, nullptr) || read == 0) return false;
        into += read;
        count -= read;
    }
    return true;
}

// After a CR: an LF waiting right behind it belongs to the same line ending.
void DropLfAfterCr(HANDLE pipe) {
    char next = 0;
    DWORD peeked = 0;
    if (PeekNamedPipe(pipe, &next, 1, &peeked, nullptr, nullptr) && peeked == 1 && next == '\n') {
        DWORD read = 0;
        ReadFile(pipe, &next, 1, &read, nullptr);
    }
}

}  // namespace

CConsoleProcess::CConsoleProcess() : m_pi(), m_hStdoutRead(nullptr), m_hStdinWrite(nullptr) {}

CConsoleProcess::~CConsoleProcess() { Close(); }

HANDLE CConsoleProcess::GetProcessHandle() const { return LoadHandle(m_pi.hProcess); }

// Only the two child ends may reach the child, and only this child: while they
// are inheritable no other child of this process may start, or it would keep
// this child's output pipe open after this child ends (ReadLine would then block
// for ever instead of failing).
BOOL CConsoleProcess::StartChild(LPWSTR commandLine, DWORD creationFlags, HANDLE childIn, HANDLE childOut) {
    static CCriticalSection s_inheritLock;
    CLockGuard guard(s_inheritLock);
    SetHandleInformation(childIn, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
    SetHandleInformation(childOut, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);

    STARTUPINFOW si = {};
    si.cb = sizeof(si);
    si.dwFlags = STARTF_USESTDHANDLES | STARTF_FORCEOFFFEEDBACK;
    si.hStdInput = childIn;
    si.hStdOutput = childOut;
    si.hStdError = childOut;
    PROCESS_INFORMATION pi = {};
    BOOL created = CreateProcessW(nullptr, commandLine, nullptr, nullptr, TRUE,
                                  creationFlags | DETACHED_PROCESS, nullptr, nullptr, &si, &pi);
    SetHandleInformation(childIn, HANDLE_FLAG_INHERIT, 0);
    SetHandleInformation(childOut, HANDLE_FLAG_INHERIT, 0);
    if (created) {
        m_pi.dwProcessId = pi.dwProcessId;
        m_pi.dwThreadId = pi.dwThreadId;
        PublishHandle(m_pi.hThread, pi.hThread);
        PublishHandle(m_pi.hProcess, pi.hProcess);
    }
    return created;
}

BOOL CConsoleProcess::Create(LPWSTR commandLine, DWORD creationFlags) {
    if (GetProcessHandle() || !commandLine) return FALSE;
    // Pipe ends left by an earlier start that failed go before new ones replace them.
    CloseTaken(m_hStdoutRead);
    CloseTaken(m_hStdinWrite);
    CloseTaken(m_pi.hThread);

    HANDLE childOut = nullptr;
    HANDLE childIn = nullptr;
    HANDLE ownOut = nullptr;
    HANDLE ownIn = nullptr;
    BOOL created = FALSE;
    if (CreatePipe(&ownOut, &childOut, nullptr, 0) && CreatePipe(&childIn, &ownIn, nullptr, 0)) {
        PublishHandle(m_hStdoutRead, ownOut);
        PublishHandle(m_hStdinWrite, ownIn);
        created = StartChild(commandLine, creationFlags, childIn, childOut);
    } else {
        if (ownOut) PublishHandle(m_hStdoutRead, ownOut);
        if (ownIn) PublishHandle(m_hStdinWrite, ownIn);
    }
    // The child's ends are the child's now; ours go once it has started.
    const CKernelHandle childOutEnd(childOut), childInEnd(childIn);
    Sleep(kStartPauseMs);
    return created;
}

int CConsoleProcess::Write(const char* text) {
    HANDLE pipe = LoadHandle(m_hStdinWrite);
    if (!pipe || !text) return 0;
    DWORD length = static_cast<DWORD>(std::strlen(text));
    DWORD written = 0;
    if (!WriteFile(pipe, text, length, &written, nullptr)) return 0;
    return static_cast<int>(written);
}

BOOL CConsoleProcess::IsOutputEmpty() {
    HANDLE pipe = LoadHandle(m_hStdoutRead);
    char byte = 0;
    DWORD read = 0;
    if (!pipe || !PeekNamedPipe(pipe, &byte, 1, &read, nullptr, nullptr)) return TRUE;
    return read == 0;
}

// The line is taken from what waits in the pipe, looked at first and read up to
// the line's end (a read a byte costs a round trip to the pipe's server); the
// bytes after the line stay in the pipe, as they would with one read a byte.
// Only when nothing waits does the read block, for a single byte.
BOOL CConsoleProcess::ReadLine(char* buffer, int bufferSize, BOOL onlyIfReady) {
    HANDLE pipe = LoadHandle(m_hStdoutRead);
    if (!pipe) return FALSE;
    if (onlyIfReady && IsOutputEmpty()) return FALSE;

    char line[kMaxLine + 1] = {};
    char waiting[kMaxLine + 1];
    int length = 0;
    bool ended = false;
    while (!ended && length < kMaxLine) {
        const DWORD room = static_cast<DWORD>(kMaxLine - length);
        DWORD available = 0;
        // One byte past the room shows whether an LF follows a CR at its end.
        if (!PeekNamedPipe(pipe, waiting, room + 1, &available, nullptr, nullptr) || available == 0) {
            char byte = 0;
            DWORD read = 0;
            if (!ReadFile(pipe, &byte, 1, &read, nullptr) || read == 0) return FALSE;
            if (byte == '\n') break;
            if (byte == '\r') {
                DropLfAfterCr(pipe);
                break;
            }
            line[length++] = byte;
            continue;
        }
        const DWORD scan = available < room ? available : room;
        DWORD text = 0;
        while (text < scan && waiting[text] != '\n' && waiting[text] != '\r') ++text;
        DWORD take = text;
        bool crAtEnd = false;
        if (text < scan) {
            ended = true;
            ++take;
            if (waiting[text] == '\r') {
                if (text + 1 < available) take += waiting[text + 1] == '\n' ? 1 : 0;
                else crAtEnd = true;  // whether an LF follows is seen once the CR is read
            }
        }
        if (!TakeWaiting(pipe, waiting, take)) return FALSE;
        memcpy(line + length, waiting, text);
        length += static_cast<int>(text);
        if (crAtEnd) DropLfAfterCr(pipe);
    }
    if (buffer && bufferSize > 0) lstrcpynA(buffer, line, bufferSize);
    return TRUE;
}

BOOL CConsoleProcess::Terminate(UINT exitCode) {
    HANDLE process = GetProcessHandle();
    if (!process || WaitForSingleObject(process, 0) != WAIT_TIMEOUT) return FALSE;
    const CKernelHandle taken(TakeHandle(m_pi.hProcess));
    if (!taken) return FALSE;  // another thread is closing it
    BOOL ended = TerminateProcess(taken.Get(), exitCode);
    CloseTaken(m_pi.hThread);
    return ended;
}

void CConsoleProcess::Close() {
    if (const CKernelHandle process{TakeHandle(m_pi.hProcess)}) WaitForSingleObject(process.Get(), INFINITE);
    CloseTaken(m_pi.hThread);
    CloseTaken(m_hStdoutRead);
    CloseTaken(m_hStdinWrite);
}
