// CRegSettings: every read and write of the program's settings under
// HKEY_CURRENT_USER\Software\Vellacort\KR-Tallvane. Short-lived: the key is
// opened (or created) afresh for each single operation. User-interface thread only.
#pragma once
#include <windows.h>

#include <string>

class CRegSettings {
public:
    static constexpr const wchar_t* kRootKey = L"Software\\Vellacort\\KR-Tallvane";
    static constexpr int kDefaultUnit = 20; // MB

    CRegSettings();
    virtual ~CRegSettings();

    // With bFromRoot, points the object at root + "\" + name.
    void SetSubKey(const std::wstring& name, BOOL bFromRoot);
    // Opens m_strKey, creating it when missing. The caller closes the handle;
    // null when neither works.
    HKEY OpenKey(REGSAM access) const;
    // Creates (or opens) path below hParent one component at a time. hParent
    // itself is never closed.
    static LONG CreateKeyPath(HKEY hParent, const std::wstring& path, REGSAM access, HKEY* phKey);

    // Registry result, or ERROR_PATH_NOT_FOUND when there is no key. *pValue
    // changes only when a 32-bit REG_DWORD was read.
    LONG ReadDword(LPCWSTR name, DWORD* pValue) const;
    // An on/off value: bDefault when absent or damaged.
    BOOL ReadSwitch(LPCWSTR name, BOOL bDefault) const;
    // Raw read of any value type: *pcbData is the capacity in, the bytes read out.
    LONG ReadValue(LPCWSTR name, void* pData, DWORD* pcbData) const;
    void WriteDword(LPCWSTR name, DWORD value) const;
    // REG_SZ with its terminating zero.
    void WriteString(LPCWSTR name, const std::wstring& value) const;
    // With hKey given, writes there and leaves it open; otherwise opens m_strKey.
    BOOL WriteBinary(LPCWSTR name, const void* pData, DWORD cbData, HKEY hKey = nullptr) const;
    // Deletes a sub-key (without sub-keys of its own) of m_strKey.
    LONG DeleteSubKey(const std::wstring& subKey) const;

    // The display unit as a power of two, "dfmt"; 20 when absent. A stored value
    // is returned unchanged, whatever it is.
    int GetUnit() const;
    void SetUnit(int nUnitShift) const;
    static std::wstring GetUnitName(int nUnitShift);

    // Whether scans count and enter names beginning with a period, "dotnames";
    // off when absent. Only a REG_DWORD of 1 reads as on: a value of another
    // type or size, or another number, is damaged and reads as off.
    BOOL GetIncludeDotNames() const;
    void SetIncludeDotNames(BOOL bInclude) const;
    // Whether a scan stops with a box for each folder it cannot read (on
    // unless stored as 0).
    BOOL GetWarnEachUnreadable() const;
    void SetWarnEachUnreadable(BOOL bWarn) const;
    // The folder list's column layout as text, "columns"; empty when absent
    // or not a string of a sane length (its reader checks the rest).
    std::wstring GetColumnLayout() const;
    // The memory kept scans may take, in megabytes ("keptmb"): 512 unless a
    // value of 16 to 65536 is stored.
    DWORD GetKeptScansMegabytes() const;
    // Folder sizes after the names in the tree ("treesizes"): on unless stored as 0.
    BOOL GetTreeSizes() const;
    // Sizes on disk instead of logical sizes ("ondisk"): off unless stored as 1.
    BOOL GetSizeOnDisk() const;
    void SetSizeOnDisk(BOOL bOnDisk) const;
    void SetTreeSizes(BOOL bShow) const;
    // The treemap below the list ("treemap"): on unless stored as 0.
    BOOL GetTreemap() const;
    void SetTreemap(BOOL bShow) const;
    // The treemap's height in pixels ("treemapheight"): 0 (none kept) unless
    // a value of 1 to 10000 is stored; the view fits it into its own height.
    DWORD GetTreemapHeight() const;
    void SetTreemapHeight(DWORD nHeight) const;
    void SetColumnLayout(const std::wstring& text) const;

    std::wstring m_strKey;
};
