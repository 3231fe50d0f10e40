// krovet: the player program as the module starts it ("player\krovet.exe").
// Under Wine it runs Debian's MPlayer behind a loopback socket: a Linux child of
// a Windows program gets no process handle and no pipe data, but a TCP socket
// carries both ways. A small bash wrapper connects to the socket, runs MPlayer
// with its output on the socket and feeds it the socket's input; when this
// program ends (even by force) the socket closes and the wrapper quits MPlayer,
// and when MPlayer ends the wrapper closes the socket and this program ends.
//
// Windows paths among the arguments become Unix paths, "-wid" and "-colorkey"
// are dropped and the outputs are replaced by "-vo null -ao null".
//
// With ZELVIO_BRIDGE_TIMELINE set in its environment the program also writes,
// ahead of the player's output, when each step of its start was done:
// "krovet: at <step> <ms>", the performance counter in milliseconds, which
// every process of the machine reads alike (the player benchmark's timeline).
#include <winsock2.h>
#include <ws2tcpip.h>
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

const char kWrapper[] =
    "port=$1; shift\n"
    "exec 3<>/dev/tcp/127.0.0.1/$port || exit 1\n"
    "coproc MP { exec /usr/bin/mplayer \"$@\" >&3 2>&1; }\n"
    "mp=$MP_PID\n"
    "exec 4>&${MP[1]}\n"
    "(\n"
    "  while IFS= read -r line <&3; do printf '%s\\n' \"$line\" >&4 || break; done\n"
    "  printf 'quit\\n' >&4 2>/dev/null\n"
    "  for i in 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20; do\n"
    "    kill -0 $mp 2>/dev/null || exit 0; sleep 0.1\n"
    "  done\n"
    "  kill $mp 2>/dev/null; sleep 0.5; kill -9 $mp 2>/dev/null\n"
    ") &\n"
    "relay=$!\n"
    "wait $mp; code=$?\n"
    "kill $relay 2>/dev/null\n"
    "exec 3>&- 4>&-\n"
    "exit $code\n";

constexpr int kAcceptTimeoutSeconds = 20;

void WriteOut(const std::string& text) {
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

void MarkStep(const char* step) {
    static const bool timeline = GetEnvironmentVariableW(L"ZELVIO_BRIDGE_TIMELINE", nullptr, 0) > 0;
    if (!timeline) return;
    LARGE_INTEGER frequency, counter;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&counter);
    char line[96];
    snprintf(line, sizeof(line), "krovet: at %s %.3f\n", step,
             static_cast<double>(counter.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart));
    WriteOut(line);
}

void Fail(const char* text) {
    WriteOut(std::string("krovet: ") + text + "\n");
    ExitProcess(1);
}

std::wstring FromUtf8(const char* text) {
    int size = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
    if (size <= 1) return std::wstring();
    std::wstring out(static_cast<size_t>(size - 1), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text, -1, &out[0], size);
    return out;
}

// kernel32 of Wine maps DOS paths to Unix ones; looked up at run time so the
// program still loads (and fails plainly) elsewhere.
using PfnUnixName = char*(CDECL*)(LPCWSTR);
using PfnDosName = WCHAR*(CDECL*)(LPCSTR);

std::wstring UnixPath(const std::wstring& path) {
    static auto toUnix = reinterpret_cast<PfnUnixName>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    if (!toUnix) return path;
    wchar_t full[4 * MAX_PATH] = {};
    DWORD n = GetFullPathNameW(path.c_str(), 4 * MAX_PATH, full, nullptr);
    char* unix = toUnix(n > 0 && n < 4 * MAX_PATH ? full : path.c_str());
    if (!unix) return path;
    std::wstring out = FromUtf8(unix);
    HeapFree(GetProcessHeap(), 0, unix);
    return out;
}

std::wstring DosPath(const char* unixPath) {
    static auto toDos = reinterpret_cast<PfnDosName>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_dos_file_name")));
    if (!toDos) Fail("not running under Wine");
    WCHAR* dos = toDos(unixPath);
    if (!dos) Fail("no DOS name for the shell");
    std::wstring out(dos);
    HeapFree(GetProcessHeap(), 0, dos);
    return out;
}

bool LooksLikePath(const std::wstring& arg) {
    if (arg.size() >= 2 && arg[1] == L':') return true;
    return arg.find(L'\\') != std::wstring::npos;
}

// Windows quoting: Wine splits the command line of a Unix child the way
// CommandLineToArgvW does.
void AppendQuoted(std::wstring& line, const std::wstring& arg) {
    line.push_back(L' ');
    line.push_back(L'"');
    size_t backslashes = 0;
    for (wchar_t ch : arg) {
        if (ch == L'\\') {
            ++backslashes;
            continue;
        }
        if (ch == L'"') backslashes = backslashes * 2 + 1;
        line.append(backslashes, L'\\');
        backslashes = 0;
        line.push_back(ch);
    }
    line.append(backslashes * 2, L'\\');
    line.push_back(L'"');
}

std::vector<std::wstring> PlayerArguments(int argc, wchar_t** argv) {
    std::vector<std::wstring> out = {L"-noconfig", L"all", L"-nolirc", L"-vo", L"null", L"-ao", L"null"};
    for (int i = 1; i < argc; ++i) {
        std::wstring arg = argv[i];
        if (arg == L"-wid" || arg == L"-colorkey" || arg == L"-vo" || arg == L"-ao") {
            ++i;  // and its value
            continue;
        }
        out.push_back(LooksLikePath(arg) ? UnixPath(arg) : arg);
    }
    return out;
}

struct Relay {
    SOCKET socket;
};

// The module's commands, from this program's input to the socket. When the
// input ends the socket is closed, which quits the player.
DWORD WINAPI InputToSocket(void* argument) {
    SOCKET s = static_cast<Relay*>(argument)->socket;
    HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
    char buffer[4096];
    DWORD read = 0;
    while (ReadFile(in, buffer, sizeof(buffer), &read, nullptr) && read > 0) {
        DWORD sent = 0;
        while (sent < read) {
            int n = send(s, buffer + sent, static_cast<int>(read - sent), 0);
            if (n <= 0) ExitProcess(0);
            sent += static_cast<DWORD>(n);
        }
    }
    shutdown(s, SD_BOTH);
    ExitProcess(0);
}

}  // namespace

int wmain() {
    MarkStep("start");
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (!argv) Fail("no command line");

    WSADATA wsa;
    if (WSAStartup(MAKEWORD(2, 2), &wsa) != 0) Fail("no sockets");
    SOCKET listener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    int length = sizeof(address);
    if (listener == INVALID_SOCKET || bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        listen(listener, 1) != 0 || getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        Fail("no loopback socket");
    MarkStep("listening");

    std::wstring shell = DosPath("/bin/bash");
    std::wstring line;
    line.push_back(L'"');
    line += shell;
    line.push_back(L'"');
    AppendQuoted(line, L"-c");
    AppendQuoted(line, FromUtf8(kWrapper));
    AppendQuoted(line, L"krovet");
    AppendQuoted(line, std::to_wstring(ntohs(address.sin_port)));
    for (const std::wstring& arg : PlayerArguments(argc, argv)) AppendQuoted(line, arg);

    STARTUPINFOW si = {};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi = {};
    if (!CreateProcessW(shell.c_str(), &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        Fail("the shell did not start");
    MarkStep("shell");
    if (pi.hProcess) CloseHandle(pi.hProcess);
    if (pi.hThread) CloseHandle(pi.hThread);

    fd_set ready;
    FD_ZERO(&ready);
    FD_SET(listener, &ready);
    timeval limit = {kAcceptTimeoutSeconds, 0};
    if (select(0, &ready, nullptr, nullptr, &limit) != 1) Fail("the player did not connect");
    Relay relay = {accept(listener, nullptr, nullptr)};
    closesocket(listener);
    if (relay.socket == INVALID_SOCKET) Fail("the player did not connect");
    MarkStep("connected");

    HANDLE input = CreateThread(nullptr, 0, &InputToSocket, &relay, 0, nullptr);
    if (input) CloseHandle(input);

    // The player's output, from the socket to this program's output.
    HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    char buffer[4096];
    for (bool first = true;; first = false) {
        int n = recv(relay.socket, buffer, sizeof(buffer), 0);
        if (n <= 0) break;
        if (first) MarkStep("output");
        DWORD written = 0;
        if (!WriteFile(out, buffer, static_cast<DWORD>(n), &written, nullptr)) break;
    }
    closesocket(relay.socket);
    ExitProcess(0);
}
