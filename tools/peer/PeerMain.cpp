// zelvio_peer: a scripted stand-in for a slave-mode player, for deterministic
// tests. Its last argument (or the one after "-dvd-device") names a script; it logs its own command line and
// every line it receives to "<script>.log" and writes its output in binary,
// flushed line by line.
//
// Script lines:
//   say TEXT        TEXT and LF
//   raw TEXT        TEXT as it is; \r, \n and \\ are escapes
//   repeat N C      N copies of the character C
//   sleep MS        pause
//   wait PREFIX     until a received line starts with PREFIX (20 s at most)
//   echo            the next received line, written back with LF
//   hold            until "quit" is received or the input ends
//   exit CODE       end with CODE
//   answer          from here on every question about the place gets one
//                   answer, as from the real player: each "say
//                   ANS_TIME_POSITION=..." answers the oldest question still
//                   open (waiting for one when none is), and a "seek" first
//                   answers every question still open with the place of
//                   before (the last said or sought, 0.0 at first)
// The script's end ends the peer with 0. Unknown lines are ignored.
#include <windows.h>
#include <shellapi.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <condition_variable>
#include <deque>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>

namespace {

const char kAnswerKey[] = "ANS_TIME_POSITION=";

// In answering mode, the questions still open and the place the next answers
// give. The script and the input's thread both write answers; each question
// gets one, which is all the module counts on.
struct SAnswers {
    std::mutex lock;
    std::condition_variable asked;
    std::atomic<bool> on{false};
    int open = 0;
    std::string place = "0.0";
} g_answers;

// Lines are written whole, by one thread at a time; a write waits until the
// module has read it, so no other lock is held meanwhile.
std::mutex g_writeLock;

void Write(const std::string& text) {
    std::lock_guard<std::mutex> guard(g_writeLock);
    DWORD written = 0;
    HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    WriteFile(out, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    FlushFileBuffers(out);
}

// False when an answer found no question to answer in time.
bool Out(const std::string& text) {
    if (g_answers.on.load() && text.compare(0, sizeof(kAnswerKey) - 1, kAnswerKey) == 0) {
        std::unique_lock<std::mutex> guard(g_answers.lock);
        if (!g_answers.asked.wait_for(guard, std::chrono::seconds(20), [] { return g_answers.open > 0; }))
            return false;
        --g_answers.open;
        g_answers.place = text.substr(sizeof(kAnswerKey) - 1, text.find('\n') - (sizeof(kAnswerKey) - 1));
    }
    Write(text);
    return true;
}

// In answering mode, what the player does with a line as it comes.
void Answer(const std::string& line) {
    if (!g_answers.on.load()) return;
    int owed = 0;
    std::string place;
    {
        std::lock_guard<std::mutex> guard(g_answers.lock);
        if (line.compare(0, 12, "get_time_pos") == 0) {
            ++g_answers.open;
            g_answers.asked.notify_all();
        } else if (line.compare(0, 5, "seek ") == 0) {
            owed = g_answers.open;
            g_answers.open = 0;
            place = g_answers.place;
            char sought[32];
            std::snprintf(sought, sizeof(sought), "%.1f", std::atof(line.c_str() + 5));
            g_answers.place = sought;
        }
    }
    for (int i = 0; i < owed; ++i) Write(kAnswerKey + place + "\n");
}

std::string ToUtf8(const std::wstring& text) {
    if (text.empty()) return std::string();
    int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), &out[0], size, nullptr, nullptr);
    return out;
}

class Log {
public:
    explicit Log(const std::wstring& path) {
        m_file = CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                             nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    }
    ~Log() { if (m_file != INVALID_HANDLE_VALUE) CloseHandle(m_file); }
    void Line(const std::string& text) {
        std::lock_guard<std::mutex> guard(m_lock);
        if (m_file == INVALID_HANDLE_VALUE) return;
        std::string line = text + "\n";
        DWORD written = 0;
        WriteFile(m_file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
    }

private:
    HANDLE m_file = INVALID_HANDLE_VALUE;
    std::mutex m_lock;
};

class Input {
public:
    explicit Input(Log& log) : m_log(log) {}
    void Run() {
        HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
        std::string line;
        char byte = 0;
        DWORD read = 0;
        while (ReadFile(in, &byte, 1, &read, nullptr) && read == 1) {
            if (byte == '\n') {
                Push(line);
                line.clear();
            } else if (byte != '\r') {
                line.push_back(byte);
            }
        }
        std::lock_guard<std::mutex> guard(m_lock);
        m_ended = true;
        m_changed.notify_all();
    }
    // The next line, false when the input ended or the time ran out.
    bool Next(std::string& line, std::chrono::milliseconds timeout) {
        std::unique_lock<std::mutex> guard(m_lock);
        if (!m_changed.wait_for(guard, timeout, [&] { return !m_lines.empty() || m_ended; })) return false;
        if (m_lines.empty()) return false;
        line = m_lines.front();
        m_lines.pop_front();
        return true;
    }

private:
    void Push(const std::string& line) {
        m_log.Line("recv: " + line);
        Answer(line);
        std::lock_guard<std::mutex> guard(m_lock);
        m_lines.push_back(line);
        m_changed.notify_all();
    }

    Log& m_log;
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::deque<std::string> m_lines;
    bool m_ended = false;
};

std::string Unescape(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) {
            char next = text[++i];
            out.push_back(next == 'r' ? '\r' : next == 'n' ? '\n' : next);
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

}  // namespace

int wmain() {
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (!argv || argc < 2) return 2;
    // A disc play names its "device" after -dvd-device; the script stands there.
    std::wstring script = argv[argc - 1];
    for (int i = 1; i + 1 < argc; ++i)
        if (std::wstring(argv[i]) == L"-dvd-device") script = argv[i + 1];
    Log log(script + L".log");
    log.Line("cmdline: " + ToUtf8(GetCommandLineW()));

    Input input(log);
    std::thread reader([&] { input.Run(); });
    reader.detach();  // ends with the process; it may block in ReadFile

    std::ifstream file(script.c_str(), std::ios::binary);
    std::string line;
    const auto kWaitLimit = std::chrono::milliseconds(20000);
    while (std::getline(file, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t space = line.find(' ');
        std::string verb = line.substr(0, space);
        std::string rest = space == std::string::npos ? std::string() : line.substr(space + 1);
        if (verb == "say") {
            if (!Out(rest + "\n")) ExitProcess(3);
        } else if (verb == "raw") {
            Out(Unescape(rest));
        } else if (verb == "repeat") {
            size_t gap = rest.find(' ');
            int count = std::atoi(rest.c_str());
            char ch = gap != std::string::npos && gap + 1 < rest.size() ? rest[gap + 1] : 'x';
            Out(std::string(static_cast<size_t>(count > 0 ? count : 0), ch));
        } else if (verb == "sleep") {
            Sleep(static_cast<DWORD>(std::atoi(rest.c_str())));
        } else if (verb == "wait") {
            std::string got;
            do {
                if (!input.Next(got, kWaitLimit)) ExitProcess(3);
            } while (got.compare(0, rest.size(), rest) != 0);
        } else if (verb == "echo") {
            std::string got;
            if (!input.Next(got, kWaitLimit)) ExitProcess(3);
            Out(got + "\n");
        } else if (verb == "hold") {
            std::string got;
            while (input.Next(got, std::chrono::hours(1)) && got != "quit") {
            }
        } else if (verb == "answer") {
            g_answers.on = true;
        } else if (verb == "exit") {
            ExitProcess(static_cast<UINT>(std::atoi(rest.c_str())));
        }
    }
    ExitProcess(0);
}
