// Stand-ins for the dialogs the module object drives (clip, effects, ring-tone
// maker, through their module-side classes), which write what is asked of them
// into one log of lines: "clip.Seek(30,0)", "effects.Refresh(PlayProgress)".
// A test points module_test::g_dialogLog at its log for as long as it runs.
// Used on the test's own thread.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/ModuleDialogs.h"

namespace module_test {

inline std::vector<std::string>* g_dialogLog = nullptr;

inline void Log(const std::string& line) {
    if (g_dialogLog) g_dialogLog->push_back(line);
}

inline std::string Narrow(LPCWSTR text) {
    std::string out;
    for (; text && *text; ++text) out.push_back(static_cast<char>(*text));
    return out;
}

template <class Base>
class CRecordingDialog : public Base {
public:
    CRecordingDialog(const char* kind, bool window) : m_kind(kind), m_window(window) {}
    bool HasWindow() const override { return m_window; }
    HWND Window() const override { return window; }
    void RefreshFromTable(LPCWSTR names) override { Log(m_kind + ".Refresh(" + Narrow(names) + ")"); }
    void Play() override { Log(m_kind + ".Play"); }
    void Stop() override { Log(m_kind + ".Stop"); }
    void SeekToPercent(int percent, int mode) override {
        Log(m_kind + ".Seek(" + std::to_string(percent) + "," + std::to_string(mode) + ")");
    }
    // The modal run: logged, then onRun (what the person does meanwhile), then
    // the end it answers.
    INT_PTR RunModal() override {
        Log(m_kind + ".RunModal");
        if (onRun) onRun();
        return result;
    }

    std::function<void()> onRun;
    INT_PTR result = IDCANCEL;
    HWND window = nullptr;  // what Window() answers

protected:
    std::string m_kind;
    bool m_window;
};

class CRecordingClip : public CRecordingDialog<IClipDialog> {
public:
    using CRecordingDialog::CRecordingDialog;
    void SetFile(const CString& file, SClipInfo* clips) override {
        Log(m_kind + ".SetFile(" + Narrow(file) + (clips ? ",record)" : ",none)"));
    }
    void SetFileWithTitle(LPCWSTR path, int title, int chapter, SClipInfo* clips) override {
        Log(m_kind + ".SetFileWithTitle(" + Narrow(path) + "," + std::to_string(title) + "," +
            std::to_string(chapter) + (clips ? ",record)" : ",none)"));
    }
};

class CFakeEffects : public CRecordingDialog<IEffectsDialog> {
public:
    using CRecordingDialog::CRecordingDialog;
    int cropIndex = 3;
    int sourceWidth = 0;
    BOOL ToggleKeepAspect() override {
        Log("effects.ToggleKeepAspect");
        return TRUE;
    }
    int ResetCrop() override {
        Log("effects.ResetCrop");
        return cropIndex;
    }
    int SetCropSize(int width, int height) override {
        Log("effects.SetCropSize(" + std::to_string(width) + "," + std::to_string(height) + ")");
        return cropIndex;
    }
    void RefreshControls(LPCWSTR names, BOOL) override { Log("effects.RefreshControls(" + Narrow(names) + ")"); }
    void SetWatermarkText(const CString& text) override { Log("effects.SetWatermarkText(" + Narrow(text) + ")"); }
    void TranslateText(CString& text) override { text += L"!"; }
    void SetSubtitlePosition(int percent) override { Log("effects.SetSubtitlePosition(" + std::to_string(percent) + ")"); }
    void SetSubtitlePath(const CString& path) override { Log("effects.SetSubtitlePath(" + Narrow(path) + ")"); }
    void SetFile(const CString& file, SEffectsInfo*) override { Log("effects.SetFile(" + Narrow(file) + ")"); }
    void SetFileWithTitle(LPCWSTR path, int title, int chapter, SEffectsInfo*) override {
        Log("effects.SetFileWithTitle(" + Narrow(path) + "," + std::to_string(title) + "," + std::to_string(chapter) +
            ")");
    }
    int SourceWidth() const override { return sourceWidth; }
};

class CFakeRingTone : public CRecordingDialog<IRingToneDialog> {
public:
    using CRecordingDialog::CRecordingDialog;
    void SetHostObjects(ICommandExecutive*, IMediaConverter*, SEditingInfo* editing) override {
        Log(m_kind + (editing ? ".SetHostObjects(record)" : ".SetHostObjects(none)"));
    }
};

}  // namespace module_test
