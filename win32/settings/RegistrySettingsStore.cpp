#include "settings/RegistrySettingsStore.h"

#include <map>
#include <optional>
#include <set>
#include <vector>

#include "WideText.h"
#include "WindowsError.h"

namespace tavimor {

namespace {

// Registry names compare without regard to case, as the registry compares them.
struct NoCase {
    bool operator()(const std::wstring& a, const std::wstring& b) const {
        return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(),
                                    static_cast<int>(b.size()), TRUE) == CSTR_LESS_THAN;
    }
};
using NameSet = std::set<std::wstring, NoCase>;

// Longer than any setting's text; a longer value is not one of ours and is read as unreadable.
constexpr DWORD kLongestValueBytes = 64 * 1024;
constexpr DWORD kLongestName = 16384;  // the registry's limit for a value's name, with its end

// An open key, closed at the end of its scope.
class Key {
public:
    Key() = default;
    ~Key() {
        if (handle_ != nullptr) RegCloseKey(handle_);
    }
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;
    HKEY* out() { return &handle_; }
    HKEY get() const { return handle_; }

private:
    HKEY handle_ = nullptr;
};

// A value's text: REG_SZ or REG_EXPAND_SZ, up to its first null; otherwise nothing.
std::optional<std::wstring> textValue(HKEY key, const std::wstring& name) {
    DWORD type = 0;
    DWORD bytes = 0;
    if (RegQueryValueExW(key, name.c_str(), nullptr, &type, nullptr, &bytes) != ERROR_SUCCESS ||
        (type != REG_SZ && type != REG_EXPAND_SZ) || bytes > kLongestValueBytes) {
        return std::nullopt;
    }
    std::wstring text(bytes / sizeof(wchar_t) + 1, L'\0');
    DWORD read = static_cast<DWORD>(text.size() * sizeof(wchar_t));
    if (RegQueryValueExW(key, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(text.data()),
                         &read) != ERROR_SUCCESS ||
        (type != REG_SZ && type != REG_EXPAND_SZ)) {
        return std::nullopt;
    }
    text.resize(read / sizeof(wchar_t));
    if (const std::size_t end = text.find(L'\0'); end != std::wstring::npos) text.resize(end);
    return text;
}

// The names of a key's values (subkeys: false) or of its subkeys (true).
LSTATUS names(HKEY key, bool subkeys, std::vector<std::wstring>& found) {
    for (DWORD index = 0;; ++index) {
        wchar_t name[kLongestName];
        DWORD length = kLongestName;
        const LSTATUS status =
            subkeys ? RegEnumKeyExW(key, index, name, &length, nullptr, nullptr, nullptr, nullptr)
                    : RegEnumValueW(key, index, name, &length, nullptr, nullptr, nullptr, nullptr);
        if (status == ERROR_NO_MORE_ITEMS) return ERROR_SUCCESS;
        if (status != ERROR_SUCCESS) return status;
        found.emplace_back(name, length);
    }
}

// Reads a key's values into `values`, each name after `prefix`. The unnamed default value is
// none of ours.
LSTATUS readValues(HKEY key, const std::string& prefix, SettingValues& values) {
    std::vector<std::wstring> valueNames;
    const LSTATUS status = names(key, false, valueNames);
    if (status != ERROR_SUCCESS) return status;
    for (const std::wstring& name : valueNames) {
        if (name.empty()) continue;
        values[prefix + toUtf8(name)] = toUtf8(textValue(key, name).value_or(L""));
    }
    return ERROR_SUCCESS;
}

}  // namespace

RegistrySettingsStore::RegistrySettingsStore(std::wstring path) : path_(std::move(path)) {}

std::string RegistrySettingsStore::problem(const std::wstring& path, LSTATUS status) const {
    return toUtf8(L"HKCU\\" + path) + ": " +
           windowsError(static_cast<unsigned long>(status)).message();
}

SettingsStore::Reading RegistrySettingsStore::read() {
    Reading reading;
    Key root;
    LSTATUS status = RegOpenKeyExW(HKEY_CURRENT_USER, path_.c_str(), 0, KEY_READ, root.out());
    if (status == ERROR_FILE_NOT_FOUND) return reading;  // nothing kept yet
    std::vector<std::wstring> groups;
    if (status == ERROR_SUCCESS) status = readValues(root.get(), "", reading.values);
    if (status == ERROR_SUCCESS) status = names(root.get(), true, groups);
    if (status != ERROR_SUCCESS) return {{}, problem(path_, status)};
    // One level of subkeys, the groups; anything deeper is none of ours.
    for (const std::wstring& group : groups) {
        Key key;
        status = RegOpenKeyExW(root.get(), group.c_str(), 0, KEY_READ, key.out());
        if (status == ERROR_SUCCESS) {
            status = readValues(key.get(), toUtf8(group) + "/", reading.values);
        }
        if (status != ERROR_SUCCESS) return {{}, problem(path_ + L"\\" + group, status)};
    }
    return reading;
}

std::string RegistrySettingsStore::write(const SettingValues& values) {
    // The values by key: "" for the settings' own key, else the group's subkey.
    std::map<std::wstring, std::map<std::wstring, std::wstring>, NoCase> byKey;
    byKey[L""];
    for (const auto& [name, value] : values) {
        const std::size_t slash = name.find('/');
        const std::wstring group = slash == std::string::npos ? L"" : toWide(name.substr(0, slash));
        byKey[group][toWide(slash == std::string::npos ? name : name.substr(slash + 1))] =
            toWide(value);
    }

    Key root;
    LSTATUS status = RegCreateKeyExW(HKEY_CURRENT_USER, path_.c_str(), 0, nullptr, 0,
                                     KEY_READ | KEY_WRITE, nullptr, root.out(), nullptr);
    if (status != ERROR_SUCCESS) return problem(path_, status);
    for (const auto& [group, groupValues] : byKey) {
        const std::wstring path = group.empty() ? path_ : path_ + L"\\" + group;
        Key created;
        HKEY key = root.get();
        if (!group.empty()) {
            status = RegCreateKeyExW(root.get(), group.c_str(), 0, nullptr, 0, KEY_READ | KEY_WRITE,
                                     nullptr, created.out(), nullptr);
            if (status != ERROR_SUCCESS) return problem(path, status);
            key = created.get();
        }
        NameSet kept;
        for (const auto& [name, value] : groupValues) {
            status = RegSetValueExW(key, name.c_str(), 0, REG_SZ,
                                    reinterpret_cast<const BYTE*>(value.c_str()),
                                    static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
            if (status != ERROR_SUCCESS) return problem(path, status);
            kept.insert(name);
        }
        // What the settings no longer hold goes, after the new values are in.
        std::vector<std::wstring> present;
        status = names(key, false, present);
        if (status != ERROR_SUCCESS) return problem(path, status);
        for (const std::wstring& name : present) {
            if (name.empty() || kept.count(name) != 0) continue;
            status = RegDeleteValueW(key, name.c_str());
            if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND) {
                return problem(path, status);
            }
        }
    }
    std::vector<std::wstring> groups;
    status = names(root.get(), true, groups);
    if (status != ERROR_SUCCESS) return problem(path_, status);
    for (const std::wstring& group : groups) {
        if (byKey.count(group) != 0) continue;
        status = RegDeleteTreeW(root.get(), group.c_str());
        if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND) {
            return problem(path_ + L"\\" + group, status);
        }
    }
    return {};
}

std::string RegistrySettingsStore::clear() {
    const LSTATUS status = RegDeleteTreeW(HKEY_CURRENT_USER, path_.c_str());
    if (status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND) return {};
    return problem(path_, status);
}

}  // namespace tavimor
