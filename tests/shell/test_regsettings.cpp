// The settings store against Wine's registry in the test prefix.
#include <gtest/gtest.h>

#include <string>

#include "framework/handles.h"
#include "settings/regsettings.h"
#include "support/testsupport.h"

namespace {

// Every test starts and ends with the application's registry tree deleted, so no value written by
// one test is seen by the next and KeyExists checks start from an absent key.
class RegSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { testsupport::DeleteAppRegistry(); }
    void TearDown() override { testsupport::DeleteAppRegistry(); }

    // Opens for reading only and never creates, so asking whether a key exists leaves the registry
    // as it was.
    static bool KeyExists(const std::wstring& path)
    {
        CRegKey key;
        return ::RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, key.Put()) ==
               ERROR_SUCCESS;
    }
    // Writes straight through the Win32 API under the root key, bypassing CRegSettings, so a test
    // can plant values of any type and size, including ones CRegSettings itself does not write; an
    // ASSERT failing here returns only from this helper.
    static void RawSet(LPCWSTR name, DWORD type, const void* data, DWORD cb)
    {
        CRegKey key;
        ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, CRegSettings::kRootKey, 0, nullptr, 0,
                                    KEY_WRITE, nullptr, key.Put(), nullptr), ERROR_SUCCESS);
        ASSERT_EQ(::RegSetValueExW(key.Get(), name, 0, type, static_cast<const BYTE*>(data), cb),
                  ERROR_SUCCESS);
    }
    // Reads a value back as the API sees it, giving its real type and stored byte count rather
    // than what CRegSettings makes of it.
    static void RawGet(LPCWSTR name, DWORD& type, std::wstring& data, DWORD& cb)
    {
        CRegKey key;
        ASSERT_EQ(::RegOpenKeyExW(HKEY_CURRENT_USER, CRegSettings::kRootKey, 0, KEY_READ,
                                  key.Put()), ERROR_SUCCESS);
        // Zero-filled, so a value stored without its own terminating zero still ends in one when
        // copied into data.
        wchar_t buf[256] = {};
        // cb goes in as the capacity in bytes and comes out as the stored size, e.g. 22 for
        // "C:\Windows".
        cb = sizeof(buf);
        ASSERT_EQ(::RegQueryValueExW(key.Get(), name, nullptr, &type,
                                     reinterpret_cast<BYTE*>(buf), &cb), ERROR_SUCCESS);
        data = buf;
    }
};

} // namespace

TEST_F(RegSettingsTest, UnitDefaultsToMegabytesAndCreatesTheKey)
{
    // The fixture has just deleted the application's tree, so the key must be absent before the
    // first read for the check after it to mean anything.
    ASSERT_FALSE(KeyExists(CRegSettings::kRootKey));
    EXPECT_EQ(CRegSettings().GetUnit(), 20);
    EXPECT_TRUE(KeyExists(CRegSettings::kRootKey)) << "a read creates the key on the way";
}

TEST_F(RegSettingsTest, UnitRoundTripAndOtherValuesReadAsMegabytes)
{
    CRegSettings settings;
    // Only 10, 20 and 30 come back as written; any other stored number, such as 25, 0 or -1, reads
    // as 20. A fresh CRegSettings reads each time, so the value comes from the registry and not
    // from the writing object.
    const struct { int stored; int read; } cases[] = {
        {10, 10}, {30, 30}, {20, 20}, {25, 20}, {999, 20}, {7, 20}, {64, 20}, {0, 20}, {-1, 20}, {31, 20}};
    for (const auto& c : cases) {
        settings.SetUnit(c.stored);
        EXPECT_EQ(CRegSettings().GetUnit(), c.read) << c.stored;
    }
}

TEST_F(RegSettingsTest, DamagedUnitValuesFallBackToTheDefault)
{
    // Each planted value has the right name but the wrong type or size: the text "10", two binary
    // bytes and an eight-byte QWORD holding 10; none is taken as 10.
    const wchar_t text[] = L"10";
    RawSet(L"dfmt", REG_SZ, text, sizeof(text));
    EXPECT_EQ(CRegSettings().GetUnit(), 20);
    const BYTE two[2] = {10, 0};
    RawSet(L"dfmt", REG_BINARY, two, sizeof(two));
    EXPECT_EQ(CRegSettings().GetUnit(), 20);
    const ULONGLONG big = 10;
    RawSet(L"dfmt", REG_QWORD, &big, sizeof(big));
    EXPECT_EQ(CRegSettings().GetUnit(), 20);
}

TEST_F(RegSettingsTest, UnitNames)
{
    const struct { int unit; const wchar_t* name; } cases[] = {
        {10, L"KB"}, {20, L"MB"}, {30, L"GB"}, {25, L""}, {0, L""}, {-10, L""}};
    for (const auto& c : cases)
        EXPECT_EQ(CRegSettings::GetUnitName(c.unit), c.name) << c.unit;
}

TEST_F(RegSettingsTest, StringsAreStoredWithTheirTerminatingZero)
{
    // Byte counts include the terminating zero: "" is one wide char, 2 bytes; "C:\Windows" is 10
    // chars plus the zero, 11 × 2 = 22.
    const struct { const wchar_t* value; DWORD bytes; } cases[] = {{L"", 2}, {L"C:\\Windows", 22}};
    for (const auto& c : cases) {
        CRegSettings().WriteString(L"00", c.value);
        DWORD type = 0, cb = 0;
        std::wstring data;
        RawGet(L"00", type, data, cb);
        EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
        EXPECT_EQ(cb, c.bytes);
        EXPECT_EQ(data, c.value);
    }
}

TEST_F(RegSettingsTest, ReadDwordMissingValueLeavesTheCallersDefault)
{
    // 1234 is a sentinel: a missing value must return ERROR_FILE_NOT_FOUND and leave the caller's
    // variable untouched, so callers can preload their default.
    DWORD value = 1234;
    EXPECT_EQ(CRegSettings().ReadDword(L"nothing", &value), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(value, 1234u);
    CRegSettings().WriteDword(L"x", 77);
    EXPECT_EQ(CRegSettings().ReadDword(L"x", &value), ERROR_SUCCESS);
    EXPECT_EQ(value, 77u);
}

TEST_F(RegSettingsTest, BinaryWithAndWithoutAGivenKey)
{
    CRegSettings settings;
    // Only the first seven bytes are set; the rest of the 44 are zero and the whole 44 are
    // compared after the read.
    const BYTE data[44] = {44, 0, 0, 0, 1, 2, 3};
    EXPECT_TRUE(settings.WriteBinary(L"WindowPlacement", data, sizeof(data)));

    BYTE back[64] = {};
    DWORD cb = sizeof(back);
    EXPECT_EQ(settings.ReadValue(L"WindowPlacement", back, &cb), ERROR_SUCCESS);
    EXPECT_EQ(cb, 44u);
    EXPECT_EQ(memcmp(back, data, sizeof(data)), 0);

    // A capacity too small for the value fails rather than truncating.
    BYTE small[10];
    cb = sizeof(small);
    EXPECT_EQ(settings.ReadValue(L"WindowPlacement", small, &cb), ERROR_MORE_DATA);

    // A handle with both read and write access is handed to WriteBinary, which must leave it open,
    // as the RegSetValueExW on the same handle afterwards shows.
    CRegKey key(settings.OpenKey(KEY_WRITE | KEY_READ));
    ASSERT_TRUE(key);
    EXPECT_TRUE(settings.WriteBinary(L"other", data, 3, key.Get()));
    // The given handle stays open and usable.
    EXPECT_EQ(::RegSetValueExW(key.Get(), L"after", 0, REG_BINARY, data, 1), ERROR_SUCCESS);
}

TEST_F(RegSettingsTest, SubKeysAreCreatedComponentByComponentAndDeleted)
{
    CRegSettings history;
    history.SetSubKey(L"MRU\\1000", TRUE);
    // The stored path is the fixed root path with the given sub-key appended.
    EXPECT_EQ(history.m_strKey, L"Software\\Vellacort\\KR-Tallvane\\MRU\\1000");
    history.WriteString(L"01", L"C:\\");
    EXPECT_TRUE(KeyExists(history.m_strKey));

    CRegSettings root;
    // A key that still has sub-keys cannot be deleted, so deletion goes leaf first; deleting the
    // leaf leaves its parent MRU in place.
    EXPECT_NE(root.DeleteSubKey(L"MRU"), ERROR_SUCCESS) << "a key with sub-keys stays";
    EXPECT_EQ(root.DeleteSubKey(L"MRU\\1000"), ERROR_SUCCESS);
    EXPECT_FALSE(KeyExists(history.m_strKey));
    EXPECT_TRUE(KeyExists(std::wstring(CRegSettings::kRootKey) + L"\\MRU"));
}

TEST_F(RegSettingsTest, CreateKeyPathReportsTheFirstFailure)
{
    // Preset to a non-null dummy so the test can tell that CreateKeyPath wrote the output: success
    // must leave a real handle, failure must leave null.
    HKEY hKey = reinterpret_cast<HKEY>(1);
    // An empty component in the middle is skipped; the handle is the deepest key.
    EXPECT_EQ(CRegSettings::CreateKeyPath(HKEY_CURRENT_USER, L"Software\\Vellacort\\\\A\\B",
                                          KEY_WRITE, &hKey), ERROR_SUCCESS);
    ASSERT_NE(hKey, nullptr);
    ::RegCloseKey(hKey);
    EXPECT_TRUE(KeyExists(L"Software\\Vellacort\\A\\B"));

    // A read-only parent cannot make sub-keys.
    CRegKey readOnly;
    ASSERT_EQ(::RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Vellacort", 0, KEY_READ,
                              readOnly.Put()), ERROR_SUCCESS);
    hKey = reinterpret_cast<HKEY>(1);
    const LONG result = CRegSettings::CreateKeyPath(readOnly.Get(), L"C\\D", KEY_WRITE, &hKey);
    // The outcome depends on whether the registry checks the parent's access, so the null output
    // is checked only on failure.
    if (result != ERROR_SUCCESS) {
        EXPECT_EQ(hKey, nullptr);
    } else {
        // Wine does not check the parent's access rights; the key was made.
        ::RegCloseKey(hKey);
    }
}

TEST_F(RegSettingsTest, DotNamesChoiceRoundTripsAndDamagedValuesReadAsOff)
{
    EXPECT_FALSE(CRegSettings().GetIncludeDotNames()) << "absent: off";
    CRegSettings().SetIncludeDotNames(TRUE);
    EXPECT_TRUE(CRegSettings().GetIncludeDotNames());
    CRegSettings().SetIncludeDotNames(FALSE);
    EXPECT_FALSE(CRegSettings().GetIncludeDotNames());

    const DWORD one = 1, seven = 7;
    const ULONGLONG wide = 1;
    // Each damaged form is a string, four binary bytes holding 1, a QWORD 1, a DWORD cut to two
    // bytes and a DWORD 7; all read as off, while the four-byte REG_DWORD 1 planted afterwards
    // reads as on.
    const struct {
        const char* what;
        DWORD type;
        const void* data;
        DWORD cb;
    } damaged[] = {
        {"text", REG_SZ, L"1", 4},
        {"binary", REG_BINARY, &one, 4},
        {"eight bytes", REG_QWORD, &wide, 8},
        {"short", REG_DWORD, &one, 2},
        {"another number", REG_DWORD, &seven, 4},
    };
    for (const auto& c : damaged) {
        RawSet(L"dotnames", c.type, c.data, c.cb);
        EXPECT_FALSE(CRegSettings().GetIncludeDotNames()) << c.what;
    }
    RawSet(L"dotnames", REG_DWORD, &one, 4);
    EXPECT_TRUE(CRegSettings().GetIncludeDotNames());
}
