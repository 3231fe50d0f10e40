#include "host/DemoScript.h"

#include <cwchar>

#include "host/DialogInput.h"
#include "host/ScreenShot.h"

using namespace dialog_input;

namespace {

constexpr DWORD kStepTimeoutMs = 30000;
constexpr UINT kTickMs = 40;
// What the window showed after the step before has reached the screen by then.
constexpr DWORD kShotDelayMs = 250;

std::vector<CString> Words(const CString& line) {
    std::vector<CString> words;
    CString word;
    // Runs one place past the end, where a made-up blank flushes the last word. Blanks in a row
    // add no empty words.
    for (int i = 0; i <= line.GetLength(); ++i) {
        const wchar_t c = i < line.GetLength() ? line[i] : L' ';
        if (c == L' ' || c == L'\t') {
            if (!word.IsEmpty()) words.push_back(word);
            word.Empty();
        } else {
            word += c;
        }
    }
    return words;
}

bool Compare(INT_PTR value, const CString& op, int n) {
    if (op == L"=") return value == n;
    if (op == L"!=") return value != n;
    if (op == L"<") return value < n;
    if (op == L"<=") return value <= n;
    if (op == L">") return value > n;
    if (op == L">=") return value >= n;
    // An unknown operator is not caught while parsing; the comparison stays false, so the wait
    // step runs into its timeout.
    return false;
}

// The words each verb needs at least (after the verb).
int NeededWords(const CString& verb, const std::vector<CString>& words) {
    if (verb == L"wait") {
        if (words.empty()) return 1;
        if (words[0] == L"value") return 4;
        if (words[0] == L"time") return 2;
        return 2;
    }
    if (verb == L"click" || verb == L"seek" || verb == L"sleep") return 1;
    if (verb == L"marker" || verb == L"select") return 2;
    if (verb == L"answer") return 1;
    if (verb == L"type") return 3;
    if (verb == L"exec") return 1;
    if (verb == L"drag") return 4;
    if (verb == L"ok" || verb == L"cancel" || verb == L"close" || verb == L"shot") return 0;
    return -1;
}

// The button "answer" presses; 0 for a word it does not know.
int AnswerButton(const CString& word) {
    if (word.CompareNoCase(L"OK") == 0) return IDOK;
    if (word.CompareNoCase(L"Yes") == 0) return IDYES;
    if (word.CompareNoCase(L"No") == 0) return IDNO;
    if (word.CompareNoCase(L"Cancel") == 0) return IDCANCEL;
    return 0;
}

// "message box "TITLE": TEXT", for the log.
CString DescribeBox(HWND box) {
    return L"message box \"" + WindowTextLine(box) + L"\": " + WindowTextLine(GetDlgItem(box, 0xFFFF));
}

// The text of a "type VIEW EDIT TEXT" line: everything after its third word,
// each "\n" a line break.
CString TypedText(const CString& line) {
    int at = 0;
    // Each round skips blanks and then one word. For "type Panel Title Two  words" it stops just
    // behind "Title", so the double blank inside the text survives, which it would not in the
    // split words.
    for (int word = 0; word < 3; ++word) {
        while (at < line.GetLength() && (line[at] == L' ' || line[at] == L'\t')) ++at;
        while (at < line.GetLength() && line[at] != L' ' && line[at] != L'\t') ++at;
    }
    CString text = line.Mid(at);
    text.Trim();
    text.Replace(L"\\n", L"\r\n");
    return text;
}

}  // namespace

bool ParseDemoScript(const CString& text, std::vector<SScriptStep>& steps, CString& error) {
    steps.clear();
    int number = 0;
    int start = 0;
    while (start <= text.GetLength()) {
        int end = text.Find(L'\n', start);
        if (end < 0) end = text.GetLength();
        CString line = text.Mid(start, end - start);
        start = end + 1;
        ++number;
        line.Trim();
        if (line.IsEmpty() || line[0] == L'#') continue;
        std::vector<CString> words = Words(line);
        SScriptStep step;
        step.verb = words[0];
        step.verb.MakeLower();
        step.words.assign(words.begin() + 1, words.end());
        step.line = number;
        if (step.verb == L"ok" || step.verb == L"cancel" || step.verb == L"close") {
            step.words.assign(1, step.verb == L"ok" ? L"BtnOK" : (step.verb == L"cancel" ? L"BtnCancel" : L"Close"));
            step.verb = L"click";
        }
        const int needed = NeededWords(step.verb, step.words);
        if (needed < 0 || static_cast<int>(step.words.size()) < needed ||
            (step.verb == L"answer" && !AnswerButton(step.words[0]))) {
            error.Format(L"script line %d: cannot read \"%s\"", number, line.GetString());
            return false;
        }
        if (step.verb == L"wait" && step.words[0] == L"text") {
            // The text is everything after the control's name.
            int at = line.Find(step.words[1]) + step.words[1].GetLength();
            step.rest = line.Mid(at);
            step.rest.Trim();
        }
        if (step.verb == L"type") step.rest = TypedText(line);
        steps.push_back(step);
    }
    return true;
}

struct CDemoScriptRunner::SState {
    std::vector<SScriptStep> steps;
    ICommandExecutive* exec = nullptr;
    CString ini, section;
    size_t next = 0;
    std::vector<CString> log;
    bool failed = false;
    bool inStep = false;
    DWORD started = 0, stepStart = 0, limit = 0, firstClose = 0, lastClose = 0;
    UINT_PTR timer = 0;
    HWND dialog = nullptr;
    CString shotFile;
    CString place;  // where the dialog stood at the last step, for the screenshot script

    static SState*& Current() {
        static SState* current = nullptr;
        return current;
    }
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        if (SState* state = Current()) state->Step();
    }

    CString Text(LPCWSTR name) const {
        // The value is an address carried in an integer. The text is copied at once, and both -1
        // and 0 count as no text.
        INT_PTR address = exec->GetValue(name, CMD_VALUE_TEXT);
        return address == -1 || address == 0 ? CString() : CString(reinterpret_cast<LPCWSTR>(address));
    }
    int Seconds(const CString& time) const {
        int h = 0, m = 0, s = 0;
        // "0:01:05" gives 65. Text of another form gives -1, which keeps a "wait time 0" waiting
        // as well.
        return swscanf(time, L"%d:%d:%d", &h, &m, &s) == 3 ? h * 3600 + m * 60 + s : -1;
    }

    // Looks once and returns without blocking, since the dialog needs this thread for its own
    // messages; Step asks again on the next tick.
    bool Wait(const SScriptStep& step) {
        const CString& what = step.words[0];
        if (what == L"enabled") return exec->IsEnabled(step.words[1]) != FALSE;
        if (what == L"disabled") return exec->IsEnabled(step.words[1]) == FALSE;
        if (what == L"value") return Compare(exec->GetValue(step.words[1], 0), step.words[2], _wtoi(step.words[3]));
        // Text found anywhere in the control's text is enough; the two need not be equal.
        if (what == L"text") return Text(step.words[1]).Find(step.rest) >= 0;
        if (what == L"time") return Seconds(Text(L"Duration")) >= _wtoi(step.words[1]);
        return false;
    }

    bool Seek(int percent) {
        SCommandParam param = {};
        param.m_value = percent;
        param.m_data = percent;
        return SUCCEEDED(exec->Execute(L"PlayProgress", 0, &param));
    }

    // Drags a clip marker from where it stands to percent of the progress slider.
    bool Marker(const CString& which, int percent) {
        RECT beginHome = {}, endHome = {}, slider = {};
        if (!SkinKeyRect(ini, section, L"ClipBeginPoint", beginHome) ||
            !SkinKeyRect(ini, section, L"ClipEndPoint", endHome) ||
            !SkinControlRect(ini, section + L"/TRACKBARINFO", L"PlayProgress", slider, 5))
            return false;
        const int width = slider.right;  // {left, top, width, height}
        // The selected clip's range rides in the slider's value.
        const UINT32 packed = static_cast<UINT32>(exec->GetValue(L"PlayProgress", 0));
        // The top byte is the begin percent and the next one the end percent: 0x194B0000 gives 25
        // and 75.
        const int beginPct = static_cast<int>((packed >> 24) & 0xFF), endPct = static_cast<int>((packed >> 16) & 0xFF);
        const int y = beginHome.top + beginHome.bottom / 2;
        int from = 0, to = 0;
        // Every word other than "begin" is taken as the end marker.
        if (which == L"begin") {
            // Rounded up, so that the marker's percent read back is the one asked for.
            from = beginHome.left + beginHome.right / 2 + (width * beginPct + 99) / 100;
            // With a width of 250, 33 percent becomes (8250 + 99) / 100 = 83 pixels, and 83 * 100
            // / 250 is 33 again; 82 pixels would give 32.
            to = beginHome.left + beginHome.right / 2 + (width * percent + 99) / 100;
        } else {
            const int homeCentre = endHome.left + endHome.right / 2;
            // The end marker's left edge meets the point that the begin marker's right edge would
            // meet at the same percent. With the begin marker's home at 10, both markers 8 wide
            // and a slider of 200, 75 percent puts the centre at 10 + 8 + 150 + 4 = 172. Without a
            // range the marker is taken to be at its home place.
            from = endPct > beginPct
                       ? beginHome.left + beginHome.right + (width * endPct + 99) / 100 + endHome.right / 2
                       : homeCentre;
            to = beginHome.left + beginHome.right + (width * percent + 99) / 100 + endHome.right / 2;
        }
        PostDrag(dialog, POINT{from, y}, POINT{to, y});
        return true;
    }

    // The dialog's child view that "<section>/APPVIEWS" names; NULL when none stands there.
    // Views that share one place (the effects dialog's panels) are told apart by
    // being shown: a person reaches only the one on screen.
    HWND View(const CString& name) const {
        RECT rect = {};
        if (!SkinControlRect(ini, section + L"/APPVIEWS", name, rect)) return nullptr;
        HWND hidden = nullptr;
        for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            if (!StandsAt(child, rect)) continue;
            if (IsWindowVisible(child)) return child;
            // Only a fallback: the first hidden match is returned when no visible one is found, so
            // a caller that needs the view on screen has to test that itself, as Type does.
            if (!hidden) hidden = child;
        }
        return hidden;
    }
    int ViewNumber(const CString& view, LPCWSTR key, int fallback) const {
        return static_cast<int>(GetPrivateProfileIntW(view, key, fallback, ini));
    }

    // Clicks the middle of item index of an owner-drawn list view, as its skin
    // section lays the items out ("FirstItem", "ItemSpanH/V", "VertSB",
    // "MaxColumn/Row"), with the list scrolled to its start.
    bool Select(const CString& viewName, int index) {
        HWND view = View(viewName);
        RECT first = {};  // {left, top, width, height}
        if (!view || index < 0 || !SkinKeyRect(ini, viewName, L"FirstItem", first)) return false;
        const bool vertical = ViewNumber(viewName, L"VertSB", 0) != 0;
        int perLine = ViewNumber(viewName, vertical ? L"MaxColumn" : L"MaxRow", 1);
        // A zero or negative count in the skin would otherwise break the divisions below.
        if (perLine < 1) perLine = 1;
        // With four items to a line, index 6 is row 1, column 2 in a vertical list, but row 2,
        // column 1 in a horizontal one, where items fill a column first.
        const int row = vertical ? index / perLine : index % perLine;
        const int column = vertical ? index % perLine : index / perLine;
        // Items repeat at their width plus the span: a first item at 10, 80 wide, with a span of
        // 5, puts the middle of column 2 at 10 + 2 * 85 + 40 = 220.
        const int x = first.left + column * (first.right + ViewNumber(viewName, L"ItemSpanH", 0)) + first.right / 2;
        const int y = first.top + row * (first.bottom + ViewNumber(viewName, L"ItemSpanV", 0)) + first.bottom / 2;
        PostMouse(view, WM_LBUTTONDOWN, x, y, MK_LBUTTON);
        PostMouse(view, WM_LBUTTONUP, x, y);
        return true;
    }

    // Clicks into the edit that "<view>/MULTILINE_EDITS" or "<view>/EDITS" names
    // and sets its text; false while the view or the edit is hidden or disabled.
    bool Type(const CString& viewName, const CString& editName, const CString& text) {
        HWND view = View(viewName);
        if (!view || !IsWindowVisible(view)) return false;
        HWND edit = nullptr;
        // The multi-line list is searched first, and the single-line one only when that gave no
        // edit.
        for (LPCWSTR list : {L"/MULTILINE_EDITS", L"/EDITS"}) {
            RECT rect = {};
            if (SkinControlRect(ini, viewName + list, editName, rect)) edit = FindControlAt(view, rect);
            if (edit) break;
        }
        if (!edit || !IsWindowEnabled(edit) || !IsWindowVisible(edit)) return false;
        PostMouse(edit, WM_LBUTTONDOWN, 4, 4, MK_LBUTTON);
        PostMouse(edit, WM_LBUTTONUP, 4, 4);
        SetWindowTextW(edit, text);
        return true;
    }

    bool Run(const SScriptStep& step) {
        if (!dialog || !IsWindow(dialog)) {
            dialog = FindModuleDialog();
            if (!dialog) return false;
        }
        RECT r = {};
        GetWindowRect(dialog, &r);
        place.Format(L"dialog %ldx%ld at %ld,%ld", r.right - r.left, r.bottom - r.top, r.left, r.top);
        if (step.verb == L"wait") return Wait(step);
        if (step.verb == L"click") return ClickSkinButton(FindSkinControl(dialog, ini, section, step.words[0]));
        if (step.verb == L"seek") return Seek(_wtoi(step.words[0]));
        if (step.verb == L"marker") return Marker(step.words[0], _wtoi(step.words[1]));
        if (step.verb == L"select") return Select(step.words[0], _wtoi(step.words[1]));
        if (step.verb == L"type") return Type(step.words[0], step.words[1], step.rest);
        if (step.verb == L"sleep") return GetTickCount() - stepStart >= static_cast<DWORD>(_wtoi(step.words[0]));
        if (step.verb == L"exec") return Exec(step);
        if (step.verb == L"drag") return DragOnOverlay(step);
        if (step.verb == L"shot") return Shot(r);
        if (step.verb == L"answer") return Answer(step);
        return false;
    }

    // answer BUTTON: once a message box stands, logs it and presses BUTTON.
    bool Answer(const SScriptStep& step) {
        HWND box = FindMessageBox();
        if (!box) return false;
        log.push_back(DescribeBox(box));
        if (!PressBoxButton(box, AnswerButton(step.words[0]))) Fail(L"the box has no " + step.words[0] + L" button");
        return true;
    }

    // A box that no step is there to answer: named, then closed the way the
    // least of its buttons closes it, so that the dialog can end.
    bool Unanswered() {
        if (!failed && next < steps.size() && steps[next].verb == L"answer") return false;
        HWND box = FindMessageBox();
        if (!box) return false;
        const CString what = DescribeBox(box);
        for (int id : {IDCANCEL, IDNO, IDOK}) {
            if (PressBoxButton(box, id)) break;
        }
        if (!failed) Fail(what + L", which no step answers");
        return true;
    }

    // The screen under the dialog, windows it shows over itself included.
    bool Shot(const RECT& area) {
        if (shotFile.IsEmpty()) return true;
        if (GetTickCount() - stepStart < kShotDelayMs) return false;
        if (SaveScreenArea(area, shotFile)) {
            log.push_back(L"screenshot " + shotFile);
        } else {
            Fail(L"the screenshot could not be written to " + shotFile);
        }
        return true;
    }

    // The dialog itself, not a window it owns (the effects dialog's overlay is a
    // dialog window too).
    static HWND FindModuleDialog() {
        return FindThreadDialog([](HWND window) {
            HWND owner = GetWindow(window, GW_OWNER);
            wchar_t kind[16] = {};
            if (owner) GetClassNameW(owner, kind, 16);
            // #32770 is the window class of dialogs, so a window owned by another dialog is passed
            // over, while one with no owner or an ordinary owner is accepted.
            return !owner || lstrcmpW(kind, L"#32770") != 0;
        });
    }

    // exec NAME [value=V] [data=D] [extra=E] [x=X] [y=Y]: the module's command
    // with those fields; a field that is not a whole number is handed as text.
    bool Exec(const SScriptStep& step) {
        SCommandParam param = {};
        // Sized once, before any pointer is taken: text fields point into these strings, which
        // have to stay in place until Execute returns.
        std::vector<CString> texts(step.words.size());
        for (size_t i = 1; i < step.words.size(); ++i) {
            const CString& word = step.words[i];
            const int equals = word.Find(L'=');
            if (equals < 1) return false;
            const CString key = word.Left(equals);
            texts[i] = word.Mid(equals + 1);
            wchar_t* end = nullptr;
            const long number = wcstol(texts[i], &end, 10);
            // The whole word must be a number: "12" is passed as 12, while "12px" and an empty
            // value are passed as text.
            const bool numeric = !texts[i].IsEmpty() && end && *end == L'\0';
            const INT_PTR field = numeric ? static_cast<INT_PTR>(number) : reinterpret_cast<INT_PTR>(texts[i].GetString());
            if (key == L"value") param.m_value = field;
            else if (key == L"data") param.m_data = field;
            else if (key == L"extra") param.m_nExtra = static_cast<int>(number);
            else if (key == L"x") param.m_nX = static_cast<int>(number);
            else if (key == L"y") param.m_nY = static_cast<int>(number);
            else return false;
        }
        return SUCCEEDED(exec->Execute(step.words[0], 0, &param));
    }

    // drag X1 Y1 X2 Y2: a drag on the window the dialog shows over its picture,
    // in that window's client coordinates.
    bool DragOnOverlay(const SScriptStep& step) {
        HWND overlay = FindThreadDialog([this](HWND window) { return GetWindow(window, GW_OWNER) == dialog; });
        if (!overlay) return false;
        PostDrag(overlay, POINT{_wtoi(step.words[0]), _wtoi(step.words[1])},
                 POINT{_wtoi(step.words[2]), _wtoi(step.words[3])});
        return true;
    }

    void Step() {
        if (inStep) return;
        inStep = true;
        const DWORD now = GetTickCount();
        if (Unanswered()) {
            // Named and closed; the dialog is closed at the next tick.
        } else if (failed) {
            Close(now);
        } else if (now - started > limit) {
            Fail(L"the script did not end in time");
        } else if (next < steps.size()) {
            const SScriptStep& step = steps[next];
            if (Run(step)) {
                CString line;
                line.Format(L"%5lu ms line %d: %s", static_cast<unsigned long>(now - started), step.line,
                            step.verb.GetString());
                for (const CString& word : step.words) line += L" " + word;
                log.push_back(line);
                ++next;
                stepStart = GetTickCount();
            } else if (now - stepStart > kStepTimeoutMs) {
                CString why;
                why.Format(L"line %d (%s) could not happen", step.line, step.verb.GetString());
                Fail(why);
            }
        }
        inStep = false;
    }
    void Fail(const CString& why) {
        failed = true;
        log.push_back(L"FAILED " + why + L"; closing the dialog");
        Close(GetTickCount());
    }
    // The dialog's close button first (its name differs from dialog to dialog);
    // a dialog still open 3 s later is destroyed, which ends its modal run.
    void Close(DWORD now) {
        if (now - lastClose < 1000 && firstClose) return;
        if (!firstClose) firstClose = now;
        lastClose = now;
        HWND open = FindModuleDialog();
        if (!open) return;
        for (LPCWSTR name : {L"Close", L"CloseMD", L"BtnClose"}) {
            if (ClickSkinButton(FindSkinControl(open, ini, section, name))) break;
        }
        if (now - firstClose >= 3000) DestroyWindow(open);
    }
};

// Only stores its arguments. The command interface is kept as a plain pointer without a reference,
// so it has to stay valid until Stop.
CDemoScriptRunner::CDemoScriptRunner(std::vector<SScriptStep> steps, ICommandExecutive* exec, const CString& skinIni,
                                     const CString& section)
    : m_state(new SState) {
    m_state->steps = std::move(steps);
    m_state->exec = exec;
    m_state->ini = skinIni;
    m_state->section = section;
}

// Without this a late tick could reach the state after it was freed.
CDemoScriptRunner::~CDemoScriptRunner() { Stop(); }

void CDemoScriptRunner::SetShotFile(const CString& path) { m_state->shotFile = path; }

void CDemoScriptRunner::Start(DWORD limitMs) {
    SState::Current() = m_state.get();
    m_state->started = m_state->stepStart = GetTickCount();
    m_state->limit = limitMs;
    // The timer belongs to the calling thread and has no window, so ticks arrive only while that
    // thread dispatches messages, here in the modal call that follows.
    m_state->timer = SetTimer(nullptr, 0, kTickMs, SState::Tick);
}

// Can be called twice, as happens when the destructor follows an explicit call: the timer is
// cleared and the place emptied, so the place is logged once.
void CDemoScriptRunner::Stop() {
    if (m_state->timer) KillTimer(nullptr, m_state->timer);
    m_state->timer = 0;
    if (SState::Current() == m_state.get()) SState::Current() = nullptr;
    if (!m_state->place.IsEmpty()) m_state->log.push_back(m_state->place);
    m_state->place.Empty();
}

// True for a script without steps too, as long as the time limit has not run out.
bool CDemoScriptRunner::Finished() const { return !m_state->failed && m_state->next == m_state->steps.size(); }

const std::vector<CString>& CDemoScriptRunner::Log() const { return m_state->log; }
