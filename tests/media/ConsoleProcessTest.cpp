// CConsoleProcess against the scripted peer: line endings, long lines, reads
// that must not block, and the ends of a child's life from both sides.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "media/ConsoleProcess.h"
#include "tests/media/PeerScript.h"

using media_tests::PeerCommandLine;
using media_tests::PeerScript;

namespace {

// Runs one scripted child per Start and collects its output. A test that starts several children
// in turn has to call Close in between, since Create refuses while a process is still held.
class ConsoleProcessTest : public ::testing::Test {
protected:
    bool Start(const PeerScript& script) {
        m_line = PeerCommandLine(script).Str();
        // Create takes a writable buffer, so the line is kept in a string the fixture owns, with
        // its terminator stored as part of it.
        m_line.push_back(L'\0');
        return m_process.Create(&m_line[0], NORMAL_PRIORITY_CLASS) != FALSE;
    }
    // Reads with blocking calls until ReadLine fails, which it does once the child has ended and
    // its output is used up. The script must therefore end by itself; one that stops at a hold
    // would keep this loop waiting.
    std::vector<std::string> ReadAll(int bufferSize = 8192) {
        std::vector<std::string> lines;
        std::vector<char> buffer(static_cast<size_t>(bufferSize));
        while (m_process.ReadLine(buffer.data(), bufferSize, FALSE)) lines.emplace_back(buffer.data());
        return lines;
    }

    std::wstring m_line;
    CConsoleProcess m_process;
};

TEST_F(ConsoleProcessTest, CrLfAndCrLfEachEndOneLine) {
    // The doubled backslashes reach the script as escapes, which the peer turns into CR and LF
    // bytes; the single \n only ends the script's own command.
    PeerScript script("raw abc\\r\\ndef\\rghi\\n\n");
    ASSERT_TRUE(Start(script));
    EXPECT_EQ(ReadAll(), (std::vector<std::string>{"abc", "def", "ghi"}));
}

TEST_F(ConsoleProcessTest, CrThatEndsTheAvailableOutputEndsTheLineAtOnce) {
    // The pause leaves the pipe empty right after the CR, so the reader cannot look ahead for an
    // LF and has to decide on the CR alone.
    PeerScript script("raw one\\r\nsleep 1500\nraw \\ntwo\\n\n");
    ASSERT_TRUE(Start(script));
    // The LF that comes later is a line of its own.
    EXPECT_EQ(ReadAll(), (std::vector<std::string>{"one", "", "two"}));
}

TEST_F(ConsoleProcessTest, LongOutputIsCutIntoLinesOf4096BytesThenToTheCallersBuffer) {
    // 5000 bytes are cut at 4096, leaving 904 for the second line. A buffer of 4097 just holds the
    // longest line and its terminator. With 100, each line is cut to 99 characters and the rest of
    // it is dropped, not handed to the next read, so there are still two lines.
    struct Case {
        int bufferSize;
        size_t first, second;
    } cases[] = {{8192, 4096, 904}, {4097, 4096, 904}, {100, 99, 99}};
    for (const Case& c : cases) {
        PeerScript script("repeat 5000 x\nraw \\n\n");
        ASSERT_TRUE(Start(script));
        std::vector<std::string> lines = ReadAll(c.bufferSize);
        // Frees the process object for the next case; without it the next Start would be refused.
        m_process.Close();
        ASSERT_EQ(lines.size(), 2u) << c.bufferSize;
        EXPECT_EQ(lines[0], std::string(c.first, 'x')) << c.bufferSize;
        EXPECT_EQ(lines[1], std::string(c.second, 'x')) << c.bufferSize;
    }
}

// Output that waits in the pipe is read a line at a time, each line ending
// where a read a byte would end it: at the 4096-byte limit, at a CR that ends
// what has come so far, and across writes that come apart.
TEST_F(ConsoleProcessTest, WaitingOutputIsSplitIntoLinesAsItWouldBeAByteAtATime) {
    // In the first case the LF after "a" ends that line and the next LF an empty one; the CR after
    // "b" is not followed by an LF, so it ends "b" alone, and the CR LF behind it ends another
    // empty line. The last case shows that a pause between two writes does not end a line: "ab"
    // and "cd" come out as one.
    struct Case {
        const char* script;
        std::vector<std::string> lines;
    } cases[] = {
        {"raw a\\n\\nb\\r\\r\\nc\\n\n", {"a", "", "b", "", "c"}},
        // A CR LF right behind the limit ends an empty line of its own.
        {"repeat 4095 x\nraw \\r\\n\nrepeat 4096 y\nraw \\r\\nz\\r\n",
         {std::string(4095, 'x'), std::string(4096, 'y'), "", "z"}},
        {"raw ab\nsleep 300\nraw cd\\r\\nef\\n\n", {"abcd", "ef"}},
    };
    for (const Case& c : cases) {
        PeerScript script(c.script);
        ASSERT_TRUE(Start(script));
        EXPECT_EQ(ReadAll(), c.lines) << c.script;
        m_process.Close();
    }
}

TEST_F(ConsoleProcessTest, WhatFollowsALineStaysWaitingForTheNextRead) {
    // The hold keeps the child alive, so the later failed read comes from an empty pipe and not
    // from a closed one.
    PeerScript script("raw one\\ntwo\\n\nhold\n");
    ASSERT_TRUE(Start(script));
    char buffer[64] = {};
    ASSERT_TRUE(m_process.ReadLine(buffer, sizeof(buffer), TRUE));
    EXPECT_STREQ(buffer, "one");
    // Both lines arrive in one write. Whatever the reader has taken from the pipe beyond "one"
    // must still count as waiting output.
    EXPECT_FALSE(m_process.IsOutputEmpty());
    ASSERT_TRUE(m_process.ReadLine(buffer, sizeof(buffer), TRUE));
    EXPECT_STREQ(buffer, "two");
    EXPECT_TRUE(m_process.IsOutputEmpty());
    EXPECT_FALSE(m_process.ReadLine(buffer, sizeof(buffer), TRUE));
    EXPECT_TRUE(m_process.Terminate(1));
}

TEST_F(ConsoleProcessTest, OnlyIfReadyOnAnEmptyPipeReturnsAtOnceAndBlockingWaits) {
    // The child says nothing until it is told "go", so the first read is certain to meet an empty
    // pipe.
    PeerScript script("wait go\nsay late\nhold\n");
    ASSERT_TRUE(Start(script));
    char buffer[64] = "unchanged";
    EXPECT_FALSE(m_process.ReadLine(buffer, sizeof(buffer), TRUE));
    EXPECT_TRUE(m_process.IsOutputEmpty());
    // A read that finds nothing leaves the caller's buffer as it was.
    EXPECT_STREQ(buffer, "unchanged");
    EXPECT_EQ(m_process.Write("go\n"), 3);
    ASSERT_TRUE(m_process.ReadLine(buffer, sizeof(buffer), FALSE));
    EXPECT_STREQ(buffer, "late");
    m_process.Write("quit\n");
    // The child ends; a blocked read then fails instead of hanging.
    EXPECT_FALSE(m_process.ReadLine(buffer, sizeof(buffer), FALSE));
}

TEST_F(ConsoleProcessTest, WrittenTextReachesTheChildAsItIs) {
    PeerScript script("echo\necho\n");
    ASSERT_TRUE(Start(script));
    EXPECT_EQ(m_process.Write("hello\n"), 6);
    // The result counts the bytes written, line feed included: 16 characters and the LF make 17.
    EXPECT_EQ(m_process.Write("seek 12.000000 2\n"), 17);
    EXPECT_EQ(ReadAll(), (std::vector<std::string>{"hello", "seek 12.000000 2"}));
    // The peer's log shows what the child received independently of what it echoed back.
    EXPECT_EQ(script.CountLogged("recv: hello"), 1);
}

TEST_F(ConsoleProcessTest, WriteBeforeCreateWritesNothing) {
    // A fresh object that never had a child: each call has to report failure or emptiness and
    // return at once, even the blocking read, and Close must cope with having nothing to close.
    CConsoleProcess process;
    EXPECT_EQ(process.Write("pause\n"), 0);
    char buffer[16];
    EXPECT_FALSE(process.ReadLine(buffer, sizeof(buffer), FALSE));
    EXPECT_TRUE(process.IsOutputEmpty());
    EXPECT_FALSE(process.Terminate(1));
    process.Close();
}

TEST_F(ConsoleProcessTest, MissingProgramFailsAndLeavesNoProcess) {
    wchar_t line[] = L"\"C:\\no\\such\\folder\\player.exe\" -slave";
    DWORD start = GetTickCount();
    EXPECT_FALSE(m_process.Create(line, NORMAL_PRIORITY_CLASS));
    // A failing Create returns only after at least 450 ms, so callers must expect the delay. The
    // unsigned subtraction stays right even if the tick count wraps in between.
    EXPECT_GE(GetTickCount() - start, 450u);
    EXPECT_EQ(m_process.GetProcessHandle(), nullptr);
    m_process.Close();
    EXPECT_EQ(m_process.Write("x\n"), 0);
}

TEST_F(ConsoleProcessTest, SecondCreateWhileRunningIsRefused) {
    PeerScript script("hold\n");
    ASSERT_TRUE(Start(script));
    HANDLE first = m_process.GetProcessHandle();
    // A copy, because Create is given a writable buffer and m_line belongs to the child that is
    // running.
    std::wstring again = m_line;
    EXPECT_FALSE(m_process.Create(&again[0], 0));
    // The refused call must neither replace nor release the first child's handle; the Terminate
    // below then succeeds because that child is still running.
    EXPECT_EQ(m_process.GetProcessHandle(), first);
    EXPECT_TRUE(m_process.Terminate(7));
}

TEST_F(ConsoleProcessTest, TerminateAfterTheChildExitedReturnsFalse) {
    PeerScript script("say bye\nexit 0\n");
    ASSERT_TRUE(Start(script));
    EXPECT_EQ(ReadAll(), (std::vector<std::string>{"bye"}));
    // The output can end slightly before the process itself does, so the test waits for the real
    // exit before it expects Terminate to find nothing to end.
    WaitForSingleObject(m_process.GetProcessHandle(), 10000);
    EXPECT_FALSE(m_process.Terminate(1));
    EXPECT_NE(m_process.GetProcessHandle(), nullptr);  // Close releases it
    m_process.Close();
    EXPECT_EQ(m_process.GetProcessHandle(), nullptr);
}

TEST_F(ConsoleProcessTest, TerminateEndsARunningChildAndBreaksItsOutput) {
    PeerScript script("say hello\nhold\n");
    ASSERT_TRUE(Start(script));
    char buffer[64];
    ASSERT_TRUE(m_process.ReadLine(buffer, sizeof(buffer), FALSE));
    EXPECT_TRUE(m_process.Terminate(5));
    // Terminating a running child releases the handle at once, unlike the case of a child that had
    // already exited, where it stays until Close.
    EXPECT_EQ(m_process.GetProcessHandle(), nullptr);
    EXPECT_FALSE(m_process.ReadLine(buffer, sizeof(buffer), FALSE));
    m_process.Close();
}

TEST_F(ConsoleProcessTest, TwoThreadsClosingAtOnceBothReturn) {
    // Several rounds give the two threads a chance to meet in different orders.
    for (int round = 0; round < 3; ++round) {
        PeerScript script("sleep 200\nexit 0\n");
        ASSERT_TRUE(Start(script));
        std::thread a([&] { m_process.Close(); });
        // The result of Terminate is not checked, because it depends on which thread gets to the
        // process first. Only the end state is fixed: no handle, and writes that take nothing.
        std::thread b([&] { m_process.Terminate(3); m_process.Close(); });
        a.join();
        b.join();
        EXPECT_EQ(m_process.GetProcessHandle(), nullptr);
        EXPECT_EQ(m_process.Write("x\n"), 0);
    }
}

}  // namespace
