#include "host/EditingRecordFile.h"

#include <cstdint>
#include <set>
#include <utility>

#include <nlohmann/json.hpp>

#include "host/TextFile.h"

namespace {

// Keys stay in the order they were written, so a record always gives the same bytes.
using Json = nlohmann::ordered_json;

// The version of the format; a file of another one is refused.
constexpr int kFormatVersion = 1;

bool IsHighSurrogate(unsigned unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(unsigned unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

void AppendUtf8(std::string& out, uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// UTF-16 to UTF-8, each pair as its one character; false at a lone surrogate,
// which UTF-8 cannot carry.
bool Utf16ToUtf8(const std::wstring& text, std::string& out) {
    out.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned unit = static_cast<uint16_t>(text[i]);
        if (IsHighSurrogate(unit) && i + 1 < text.size() && IsLowSurrogate(static_cast<uint16_t>(text[i + 1]))) {
            const unsigned low = static_cast<uint16_t>(text[++i]);
            AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
        } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
            return false;
        } else {
            AppendUtf8(out, unit);
        }
    }
    return true;
}

// UTF-8 that the JSON reader has found well formed, to UTF-16.
std::wstring Utf8ToUtf16(const std::string& text) {
    std::wstring out;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const size_t count = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        uint32_t code = count == 1 ? lead : count == 2 ? (lead & 0x1F) : count == 3 ? (lead & 0x0F) : (lead & 0x07);
        for (size_t k = 1; k < count && i + k < text.size(); ++k)
            code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        i += count;
        if (code >= 0x10000) {
            code -= 0x10000;
            out += static_cast<wchar_t>(0xD800 + (code >> 10));
            out += static_cast<wchar_t>(0xDC00 + (code & 0x3FF));
        } else {
            out += static_cast<wchar_t>(code);
        }
    }
    return out;
}

// A text as the file holds it: a string, or its code units when it has a lone surrogate.
Json TextValue(const CString& text) {
    std::string utf8;
    if (Utf16ToUtf8(text.Str(), utf8)) return Json(std::move(utf8));
    Json units = Json::array();
    for (wchar_t unit : text.Str()) units.push_back(static_cast<uint16_t>(unit));
    return units;
}

// Writes the fields the Fields functions below name into one JSON object.
class CWriter {
public:
    explicit CWriter(Json& object) : m_object(object) {}

    void Field(const char* name, int value) { m_object[name] = value; }
    void Field(const char* name, UINT32 value) { m_object[name] = value; }
    void Field(const char* name, BYTE value) { m_object[name] = static_cast<unsigned>(value); }
    void Field(const char* name, bool value) { m_object[name] = value; }
    void Field(const char* name, const CString& value) { m_object[name] = TextValue(value); }
    void Field(const char* name, const std::vector<int>& values) { m_object[name] = values; }
    void Field(const char* name, const std::vector<CString>& texts) {
        Json array = Json::array();
        for (const CString& text : texts) array.push_back(TextValue(text));
        m_object[name] = std::move(array);
    }
    template <class Item, class Fields>
    void List(const char* name, const std::vector<Item>& items, Fields fields) {
        Json array = Json::array();
        for (const Item& item : items) {
            Json object = Json::object();
            CWriter writer(object);
            fields(writer, item);
            array.push_back(std::move(object));
        }
        m_object[name] = std::move(array);
    }
    template <class Value, class Fields>
    void Object(const char* name, const Value& value, Fields fields) {
        Json object = Json::object();
        CWriter writer(object);
        fields(writer, value);
        m_object[name] = std::move(object);
    }

private:
    Json& m_object;
};

const char* KindOf(const Json& value) {
    switch (value.type()) {
    case Json::value_t::string: return "a text";
    case Json::value_t::boolean: return "true or false";
    case Json::value_t::array: return "a list";
    case Json::value_t::object: return "an object";
    case Json::value_t::null: return "null";
    case Json::value_t::number_float: return "a fraction";
    default: return "a number";
    }
}

// Reads the same fields back from one JSON object. The first fault met is kept
// in the shared error and everything after it is skipped; keys no field names
// are faults too (Finish).
class CReader {
public:
    CReader(const Json& object, std::string path, std::string& error)
        : m_object(object), m_path(std::move(path)), m_error(error) {}

    void Field(const char* name, int& value) { Whole(name, value, INT32_MIN, INT32_MAX); }
    void Field(const char* name, UINT32& value) { Whole(name, value, 0, UINT32_MAX); }
    void Field(const char* name, BYTE& value) { Whole(name, value, 0, 255); }
    void Field(const char* name, bool& value) {
        const Json* found = Find(name);
        if (!found) return;
        if (!found->is_boolean()) return Wrong(Where(name), *found, "true or false");
        value = found->get<bool>();
    }
    void Field(const char* name, CString& value) {
        const Json* found = Find(name);
        if (found) Text(*found, Where(name), value);
    }
    void Field(const char* name, std::vector<int>& values) {
        const Json* found = Find(name);
        if (!found) return;
        if (!found->is_array()) return Wrong(Where(name), *found, "a list of whole numbers");
        std::vector<int> read;
        for (size_t i = 0; i < found->size() && m_error.empty(); ++i) {
            long long number = 0;
            if (WholeValue((*found)[i], Where(name, i), number, INT32_MIN, INT32_MAX)) read.push_back(static_cast<int>(number));
        }
        if (m_error.empty()) values = std::move(read);
    }
    void Field(const char* name, std::vector<CString>& texts) {
        const Json* found = Find(name);
        if (!found) return;
        if (!found->is_array()) return Wrong(Where(name), *found, "a list of texts");
        std::vector<CString> read(found->size());
        for (size_t i = 0; i < found->size() && m_error.empty(); ++i) Text((*found)[i], Where(name, i), read[i]);
        if (m_error.empty()) texts = std::move(read);
    }
    template <class Item, class Fields>
    void List(const char* name, std::vector<Item>& items, Fields fields) {
        const Json* found = Find(name);
        if (!found) return;
        if (!found->is_array()) return Wrong(Where(name), *found, "a list of entries");
        std::vector<Item> read(found->size());
        for (size_t i = 0; i < found->size() && m_error.empty(); ++i) ReadObject((*found)[i], Where(name, i), read[i], fields);
        if (m_error.empty()) items = std::move(read);
    }
    template <class Value, class Fields>
    void Object(const char* name, Value& value, Fields fields) {
        const Json* found = Find(name);
        if (found) ReadObject(*found, Where(name), value, fields);
    }

    // Names the first key that no field took.
    void Finish(const char* unknownWhat) {
        if (!m_error.empty()) return;
        for (const auto& item : m_object.items()) {
            if (m_seen.count(item.key())) continue;
            m_error = (m_path.empty() ? std::string() : m_path + ": ") + unknownWhat + " \"" + item.key() + "\"";
            return;
        }
    }

private:
    const Json* Find(const char* name) {
        if (!m_error.empty()) return nullptr;
        m_seen.insert(name);
        const auto found = m_object.find(name);
        return found == m_object.end() ? nullptr : &*found;
    }
    std::string Where(const char* name) const { return m_path.empty() ? name : m_path + "." + name; }
    std::string Where(const char* name, size_t index) const { return Where(name) + "[" + std::to_string(index) + "]"; }
    void Wrong(const std::string& where, const Json& value, const char* expected) {
        m_error = where + " is " + KindOf(value) + ", not " + expected;
    }

    template <class Number>
    void Whole(const char* name, Number& value, long long low, long long high) {
        const Json* found = Find(name);
        long long number = 0;
        if (found && WholeValue(*found, Where(name), number, low, high)) value = static_cast<Number>(number);
    }
    bool WholeValue(const Json& value, const std::string& where, long long& number, long long low, long long high) {
        if (!value.is_number_integer()) {
            Wrong(where, value, "a whole number");
            return false;
        }
        const bool fits = value.is_number_unsigned() ? value.get<unsigned long long>() <= static_cast<unsigned long long>(high)
                                                     : value.get<long long>() >= low && value.get<long long>() <= high;
        if (!fits) {
            m_error = where + ": " + value.dump() + " is outside " + std::to_string(low) + " to " + std::to_string(high);
            return false;
        }
        number = value.is_number_unsigned() ? static_cast<long long>(value.get<unsigned long long>()) : value.get<long long>();
        return true;
    }
    void Text(const Json& value, const std::string& where, CString& text) {
        if (value.is_string()) {
            text = CString(Utf8ToUtf16(value.get_ref<const std::string&>()));
            return;
        }
        if (!value.is_array()) return Wrong(where, value, "a text");
        std::wstring units;
        for (size_t i = 0; i < value.size(); ++i) {
            long long unit = 0;
            if (!WholeValue(value[i], where + "[" + std::to_string(i) + "]", unit, 0, 0xFFFF)) return;
            units += static_cast<wchar_t>(unit);
        }
        text = CString(units);
    }
    template <class Value, class Fields>
    void ReadObject(const Json& value, const std::string& where, Value& out, Fields fields) {
        if (!value.is_object()) return Wrong(where, value, "an object");
        CReader reader(value, where, m_error);
        fields(reader, out);
        reader.Finish("unknown field");
    }

    const Json& m_object;
    std::string m_path;
    std::string& m_error;
    std::set<std::string> m_seen;
};

// The fields of each entry, in the file's order; one list for writing and reading.
template <class V, class T>
void SegmentFields(V& v, T& segment) {
    v.Field("id", segment.m_nId);
    v.Field("begin", segment.m_nBegin);
    v.Field("length", segment.m_nLength);
    v.Field("thumbnail", segment.m_strThumbnail);
}

template <class V, class T>
void ClipFields(V& v, T& clip) {
    v.Field("id", clip.m_nId);
    v.Field("title", clip.m_nTitle);
    v.Field("reserved", clip.m_nReserved);
    v.Field("file", clip.m_strFile);
    v.List("segments", clip.m_segments, [](auto& w, auto& segment) { SegmentFields(w, segment); });
}

template <class V, class T>
void CropFields(V& v, T& crop) {
    v.Field("id", crop.m_nId);
    v.Field("file", crop.m_strFile);
    v.Field("title", crop.m_nTitle);
    v.Field("left", crop.m_nLeft);
    v.Field("top", crop.m_nTop);
    v.Field("right", crop.m_nRight);
    v.Field("bottom", crop.m_nBottom);
    v.Field("width", crop.m_nWidth);
    v.Field("height", crop.m_nHeight);
}

template <class V, class T>
void WatermarkFields(V& v, T& mark) {
    v.Field("id", mark.m_nId);
    v.Field("file", mark.m_strFile);
    v.Field("title", mark.m_nTitle);
    v.Field("text", mark.m_strText);
    v.Field("reserved", mark.m_strReserved);
    v.Field("horzPos", mark.m_nHorzPos);
    v.Field("vertPos", mark.m_nVertPos);
    v.Field("x", mark.m_nX);
}

template <class V, class T>
void SubtitleFields(V& v, T& subtitle) {
    v.Field("id", subtitle.m_nId);
    v.Field("file", subtitle.m_strFile);
    v.Field("title", subtitle.m_nTitle);
    v.Field("subtitle", subtitle.m_strSubtitle);
    v.Field("vertPos", subtitle.m_nVertPos);
}

template <class V, class T>
void MovieFields(V& v, T& movie) {
    v.Field("hasVideo", movie.m_bHasVideo);
    v.Field("title", movie.m_strTitle);
    v.Field("credits", movie.m_strCredits);
    v.Field("reserved", movie.m_strReserved);
    v.Field("music", movie.m_strMusic);
    v.Field("random", movie.m_bRandom);
    v.Field("effects", movie.m_effects);
    v.Field("photoTime", movie.m_nPhotoTime);
    v.Field("transitionTime", movie.m_nTransitionTime);
}

template <class V, class T>
void MergeItemFields(V& v, T& item) {
    v.Field("id", item.m_nId);
    v.Field("files", item.m_files);
    v.Object("movie", item.m_movie, [](auto& w, auto& movie) { MovieFields(w, movie); });
}

template <class V, class T>
void SlideItemFields(V& v, T& item) {
    v.Field("id", item.m_nId);
    v.Field("name", item.m_strName);
    v.Field("values", item.m_values);
    v.Object("movie", item.m_movie, [](auto& w, auto& movie) { MovieFields(w, movie); });
}

template <class V, class T>
void RingToneFields(V& v, T& job) {
    v.Field("reserved", job.m_nReserved);
    v.Field("start", job.m_nStart);
    v.Field("length", job.m_nLength);
    v.Field("fadeIn", job.m_nFadeIn);
    v.Field("fadeOut", job.m_nFadeOut);
    v.Field("source", job.m_strSource);
}

// The record's parts; R is SEditingInfo, const when writing. The lists' names
// are the kinds of entry a file may hold.
template <class V, class R>
void RecordFields(V& v, R& record) {
    v.Field("clipFlag", record.m_bFlag);
    v.List("clips", record.SClipInfo::m_entries, [](auto& w, auto& e) { ClipFields(w, e); });
    v.List("crops", record.SCropInfo::m_entries, [](auto& w, auto& e) { CropFields(w, e); });
    v.List("watermarks", record.SWatermarkInfo::m_entries, [](auto& w, auto& e) { WatermarkFields(w, e); });
    v.List("subtitles", record.SSubtitleInfo::m_entries, [](auto& w, auto& e) { SubtitleFields(w, e); });
    v.List("mergeItems", record.m_items, [](auto& w, auto& e) { MergeItemFields(w, e); });
    v.List("slideItems", record.m_slides, [](auto& w, auto& e) { SlideItemFields(w, e); });
    v.List("ringTones", record.SRingToneInfo::m_entries, [](auto& w, auto& e) { RingToneFields(w, e); });
}

// nlohmann's message without its exception's name, on one line.
std::string ParseMessage(const char* what) {
    std::string message(what);
    const size_t bracket = message.find("] ");
    if (message.rfind("[json.exception", 0) == 0 && bracket != std::string::npos) message.erase(0, bracket + 2);
    for (char& c : message)
        if (c == '\r' || c == '\n') c = ' ';
    return message;
}

CString FromUtf8(const std::string& text) { return CString(Utf8ToUtf16(text)); }

}  // namespace

std::string EditingRecordToJson(const SEditingInfo& record) {
    try {
        Json root = Json::object();
        root["version"] = kFormatVersion;
        CWriter writer(root);
        RecordFields(writer, record);
        return root.dump(2) + "\n";
    } catch (...) {
        return std::string();  // out of memory
    }
}

bool EditingRecordFromJson(const std::string& text, SEditingInfo& record, CString& error) {
    try {
        Json root;
        try {
            root = Json::parse(text);
        } catch (const Json::parse_error& e) {
            error = L"not JSON: " + FromUtf8(ParseMessage(e.what()));
            return false;
        }
        if (!root.is_object()) {
            error = L"not an editing record: the file holds " + FromUtf8(KindOf(root)) + L", not an object";
            return false;
        }
        std::string fault;
        SEditingInfo read;
        CReader reader(root, std::string(), fault);
        int version = kFormatVersion;
        reader.Field("version", version);
        if (fault.empty() && version != kFormatVersion)
            fault = "version " + std::to_string(version) + " is not " + std::to_string(kFormatVersion) +
                    ", the one this host reads";
        RecordFields(reader, read);
        reader.Finish("unknown kind of entry");
        if (!fault.empty()) {
            error = FromUtf8(fault);
            return false;
        }
        record = read;
        return true;
    } catch (const std::exception& e) {
        error = L"not read: " + FromUtf8(e.what());
        return false;
    }
}

bool LoadEditingRecord(const CString& path, SEditingInfo& record, CString& error) {
    std::string bytes;
    DWORD code = 0;
    if (!ReadFileBytes(path, bytes, &code)) {
        if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND) error = L"no such file";
        else error.Format(L"not readable (system error %lu)", code);
        return false;
    }
    return EditingRecordFromJson(bytes, record, error);
}

bool SaveEditingRecord(const CString& path, const SEditingInfo& record, CString& error) {
    const std::string text = EditingRecordToJson(record);
    if (text.empty()) {
        error = L"out of memory";
        return false;
    }
    DWORD code = 0;
    if (!ReplaceFileBytes(path, text, &code)) {
        error.Format(L"not written (system error %lu)", code);
        return false;
    }
    return true;
}
