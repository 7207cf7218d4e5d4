#include "scanjson/scanjsonreader.h"

#include <windows.h>

#include <cstring>
#include <limits>
#include <algorithm>
#include <vector>

#include "rapidjson/error/en.h"
#include "rapidjson/reader.h"
#include "scanjson/bytescan.h"
#include "scanjson/filecount.h"
#include "scanjson/jsoncounts.h"
#include "scanjson/jsoninput.h"
#include "scanjson/jsonnames.h"
#include "scanjson/namehash.h"
#include "scanjson/pagetoucher.h"
#include "scanjson/scanjsonwriter.h"
#include "scanstore/wtf8.h"

namespace {

// A name's bytes with every backslash as U+FF3C (EF BC BC), into out.
void ReplaceBackslashes(std::string_view name, std::string& out)
{
    out.clear();
    for (const char c : name) {
        if (c == '\\')
            out += "\xEF\xBC\xBC";
        else
            out += c;
    }
}

// Sizes beyond this are no file's: ncdu and gdu keep them as signed 64-bit.
constexpr uint64_t kMaxSize = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
// A name: 255 UTF-16 units on NTFS, 255 bytes on Linux; a root path may be
// long (32,767 units on Windows, each up to 3 bytes).
constexpr size_t kMaxNameBytes = 255 * 4;
constexpr size_t kMaxRootBytes = 32767 * 3;
constexpr unsigned kMaxVersion = 10000;

std::wstring Widen(const char* psz)
{
    std::wstring text;
    for (; *psz; ++psz)
        text += static_cast<wchar_t>(static_cast<unsigned char>(*psz));
    return text;
}

// The store indexes folders and files with 32 bits (kNone the last value)
// and its pool of names with 32-bit offsets: a file that holds more is
// refused, not wrapped round.
constexpr uint64_t kMaxEntries = 0xFFFFFFFEu;
constexpr uint64_t kMaxPoolBytes = 0xFFFFFFFFu;

// A name's first, middle and last eight bytes and its length, mixed: enough
// to tell most names of a short list apart without comparing them.
uint64_t QuickKey(std::string_view name)
{
    const size_t n = name.size();
    uint64_t head = 0, middle = 0, tail = 0;
    std::memcpy(&head, name.data(), std::min<size_t>(n, 8));
    if (n > 8) {
        std::memcpy(&tail, name.data() + n - 8, 8);
        if (n > 16)
            std::memcpy(&middle, name.data() + n / 2 - 4, 8);
    }
    return (head ^ n) * 0x9E3779B97F4A7C15ULL + (tail ^ (middle << 1 | middle >> 63)) * 0xC2B2AE3D27D4EB4FULL;
}

// Whether a key is the one given: the length known, the bytes compared
// without a call.
template <size_t N> bool Is(std::string_view key, const char (&text)[N])
{
    return key.size() == N - 1 && std::memcmp(key.data(), text, N - 1) == 0;
}

// Keys and most names are short and ASCII, and so UTF-8 without a closer look.
bool IsAscii(const char* p, size_t n)
{
    uint64_t nOr = 0;
    for (; n >= 8; p += 8, n -= 8) {
        uint64_t w;
        std::memcpy(&w, p, 8);
        nOr |= w;
    }
    for (; n > 0; ++p, --n)
        nOr |= static_cast<unsigned char>(*p);
    return (nOr & scanjson::kHighs) == 0;
}

// a + b, false when that passes 2^64.
bool AddsUp(uint64_t a, uint64_t b)
{
    return a + b >= a;
}

// The SAX handler: a state machine over the format's arrays and objects,
// feeding the store as each entry's object closes.
class CScanJsonHandler {
public:
    typedef char Ch;
    typedef rapidjson::SizeType SizeType;

    // counts: the file counted beforehand, or null.
    CScanJsonHandler(CJsonInput& input, CScanJsonInfo& info, const CJsonCounter* pCounts)
        : m_input(input), m_info(info), m_pCounts(pCounts)
    {
    }

    ~CScanJsonHandler() { m_pToucher.reset(); } // before the store it touches
    std::shared_ptr<CScanStore> TakeStore()
    {
        m_pToucher.reset();
        return std::move(m_pStore);
    }
    bool Done() const { return m_nState == kDone; }
    const std::wstring& Reason() const { return m_reason; }
    size_t ReasonOffset() const { return m_nReasonOffset; }

    bool Null() { return Scalar(kNull, 0); }
    bool Bool(bool b) { return Scalar(kBool, b ? 1 : 0); }
    bool Int(int n) { return n >= 0 ? Scalar(kUnsigned, static_cast<uint64_t>(n)) : Scalar(kNegative, 0); }
    bool Uint(unsigned n) { return Scalar(kUnsigned, n); }
    bool Int64(int64_t n) { return n >= 0 ? Scalar(kUnsigned, static_cast<uint64_t>(n)) : Scalar(kNegative, 0); }
    bool Uint64(uint64_t n) { return Scalar(kUnsigned, n); }
    bool Double(double) { return Scalar(kFraction, 0); }
    bool RawNumber(const char*, SizeType, bool) { return Scalar(kFraction, 0); }
    bool String(const char* p, SizeType n, bool);
    bool Key(const char* p, SizeType n, bool);
    bool StartObject();
    bool EndObject(SizeType);
    bool StartArray();
    bool EndArray(SizeType);

private:
    enum EState {
        kTop,        // before the outer array
        kMajor,
        kMinor,
        kMeta,       // the metadata object comes
        kMetaKey,
        kMetaValue,
        kRootDir,    // the root's array comes
        kTopEnd,     // the outer array ends
        kDone,
        kDirInfo,    // a folder's array has begun: its object comes
        kDirItems,   // a folder's entries, or its end
        kInfoKey,
        kInfoValue,
    };
    enum EScalar { kNull, kBool, kUnsigned, kNegative, kFraction, kString };
    enum EKey {
        kOther, kName, kAsize, kDsize, kReadError, kExcluded, kNotreg, kFolderLink, kHlnkc, kNlink,
        kProgName, kProgVer, kTimestamp
    };
    // What is wrong with a name, found as the name comes and said when its
    // entry ends (where the other checks of an entry are made).
    enum class ENameFault : uint8_t { kNone, kTooLong, kEmpty, kNul, kSlash, kDots };
    struct CEntry {
        bool bDir = false;
        bool bHaveName = false;
        // The root's name (its path, kept apart from the pool); any other
        // name goes into the store's pool as it comes, where its entry
        // takes it: it is not copied in between.
        std::string rootName;
        uint32_t nName = 0;     // in the pool
        uint32_t nNameSize = 0; // its bytes there
        ENameFault nNameFault = ENameFault::kNone;
        uint64_t nBytes = 0;
        uint64_t nAlloc = 0;
        bool bReadError = false;
        bool bExcluded = false;
        bool bExcludedFolder = false; // excluded as what only a folder can be (another file system)
        bool bNotReg = false;
        bool bFolderLink = false;     // this program's mark of a link it counted as a folder
        bool bHardLinked = false;
    };
    struct CLevel {
        uint32_t nFolder;
        uint32_t nFlags;
        size_t nKeysStart;     // its names in m_openKeys
        bool bIndexed = false; // its names also in the table on top of m_tables (a big folder)
    };
    struct CNameRef {
        uint32_t nIndex;
        bool bFolder;
    };

    bool Fail(const std::wstring& reason)
    {
        m_reason = reason;
        m_nReasonOffset = m_input.Tell();
        return false;
    }
    bool Unexpected(const wchar_t* pszWhat);
    bool Scalar(EScalar nKind, uint64_t n, const char* p = nullptr, size_t nBytes = 0);
    bool EntryValue(EScalar nKind, uint64_t n, const char* p, size_t nBytes);
    bool EntryDone();
    bool TakeName(const char* p, size_t nBytes);
    // The store's arrays are reserved to their size: the toucher takes the
    // first touch of their pages ahead of the reader.
    void StartToucher();
    // About to add nBytes to one of the store's arrays: claimed from the
    // toucher a chunk at a time.
    void ClaimRoom(size_t nArray, size_t nBytes)
    {
        if (!m_pToucher || m_bClaimedAll[nArray])
            return;
        const CScanStore::CRoom room = m_pStore->Room(nArray);
        if (room.pUsedEnd + nBytes > m_pClaimed[nArray])
            ClaimMoreRoom(nArray, room, nBytes);
    }
    void ClaimMoreRoom(size_t nArray, const CScanStore::CRoom& room, size_t nBytes);
    bool FailName(ENameFault nFault, bool bRoot);
    std::string_view NameOf(const CEntry& entry) const { return m_pStore->NameBytes(entry.nName); }
    bool Remember(const CEntry& entry, CNameRef ref);
    // Whether the store can take one more entry, its name and its sizes.
    bool Fits(const CEntry& entry, bool bFolder);
    bool EndLevel();
    // The sums of a folder pass 2^64: refused with its path, as the file names it.
    bool Overflow(size_t nLevel);
    // Skips a value the format does not define (an unknown key's object or
    // array), or the entries of a folder that is not entered.
    bool Skipping() const { return m_nSkipDepth > 0; }
    // Begins skipping the object or array that is a metadata or entry value.
    bool SkipValue();

    CJsonInput& m_input;
    CScanJsonInfo& m_info;
    const CJsonCounter* m_pCounts;
    const scanjson::CHashKey m_hashKey = scanjson::ProcessHashKey();
    std::shared_ptr<CScanStore> m_pStore;
    // Stopped before the store goes or is handed over (it writes into the store's room).
    std::unique_ptr<CPageToucher> m_pToucher;
    char* m_pClaimed[CScanStore::kArrays] = {};
    bool m_bClaimedAll[CScanStore::kArrays] = {};
    uint64_t m_nPoolBytes = 0; // what the names take in the store, lengths included
    EState m_nState = kTop;
    EKey m_nKey = kOther;
    CEntry m_entry;
    std::vector<CLevel> m_levels;
    std::vector<uint64_t> m_openKeys;  // the names of the open folders, by level
    std::vector<CNameRef> m_openRefs;  // the entries they name, alike
    // The names of big folders, to look up: for each open big folder (they
    // nest as the folders do), an open-addressing table of its names'
    // places in m_openKeys, plus one (0 is a free slot). The tables stay
    // allocated for the next folders at their depth of nesting.
    std::vector<std::vector<uint32_t>> m_tables;
    size_t m_nTables = 0; // in use
    // The table of the folder on top: room for its names, looked up or placed.
    std::vector<uint32_t>& TableFor(const CLevel& level, size_t nNames);
    size_t m_nSkipDepth = 0;
    bool m_bNameKey = false;      // the value coming is a name's
    std::string m_escapedName;    // a name that was not UTF-8, escaped
    std::string m_backslashed;    // a name whose backslashes were replaced
    bool m_bOwnFile = false;      // written by this program (its metadata says so)
    bool m_bSkippingFolder = false; // the skip ends with the folder's own end
    EState m_nAfterSkip = kTop;
    std::wstring m_reason;
    size_t m_nReasonOffset = 0;
};

bool CScanJsonHandler::Unexpected(const wchar_t* pszWhat)
{
    const wchar_t* pszWanted = L"";
    switch (m_nState) {
    case kTop: pszWanted = L"the file must be an array ([major, minor, metadata, root folder])"; break;
    case kMajor: pszWanted = L"the major version (a number) must come first"; break;
    case kMinor: pszWanted = L"the minor version (a number) must come second"; break;
    case kMeta: pszWanted = L"the metadata (an object) must come third"; break;
    case kRootDir: pszWanted = L"the root folder (an array) must come fourth"; break;
    case kTopEnd: pszWanted = L"the file must end after the root folder"; break;
    case kDirInfo: pszWanted = L"a folder's array must begin with its object"; break;
    case kDirItems: pszWanted = L"a folder holds only arrays (folders) and objects (files)"; break;
    default: pszWanted = L"not where the format allows it"; break;
    }
    return Fail(std::wstring(pszWhat) + L" where " + pszWanted);
}

bool CScanJsonHandler::Scalar(EScalar nKind, uint64_t n, const char* p, size_t nBytes)
{
    m_input.MarkValue();
    m_bNameKey = false;
    if (Skipping())
        return true;
    switch (m_nState) {
    case kMajor:
    case kMinor:
        if (nKind != kUnsigned || n > kMaxVersion)
            return Fail(m_nState == kMajor ? L"the major version is not a number from 0 to 10000"
                                           : L"the minor version is not a number from 0 to 10000");
        if (m_nState == kMajor) {
            if (n != 1)
                return Fail(L"major version " + std::to_wstring(n) + L" is not one this program reads (1)");
            m_info.nMajor = static_cast<int>(n);
            m_nState = kMinor;
        } else {
            m_info.nMinor = static_cast<int>(n);
            m_nState = kMeta;
        }
        return true;
    case kMetaValue:
        // Metadata is free: what is not understood is left alone.
        if (m_nKey == kProgName && nKind == kString) {
            m_info.strProgName = DecodeWtf8(p, nBytes);
            m_bOwnFile = std::string_view(p, nBytes) == scanjson::kProgName;
        }
        else if (m_nKey == kProgVer && nKind == kString)
            m_info.strProgVer = DecodeWtf8(p, nBytes);
        else if (m_nKey == kTimestamp && nKind == kUnsigned && n <= kMaxSize)
            m_info.nTimestamp = static_cast<int64_t>(n);
        m_nState = kMetaKey;
        return true;
    case kInfoValue:
        return EntryValue(nKind, n, p, nBytes);
    default:
        return Unexpected(nKind == kString ? L"a string" : L"a value");
    }
}

bool CScanJsonHandler::EntryValue(EScalar nKind, uint64_t n, const char* p, size_t nBytes)
{
    m_nState = kInfoKey;
    switch (m_nKey) {
    case kName:
        if (nKind != kString)
            return Fail(L"a name that is not a string");
        if (m_entry.bHaveName)
            return Fail(L"an entry with two names");
        m_entry.bHaveName = true;
        if (!m_pStore) {
            m_entry.rootName.assign(p, nBytes); // the root's: its store comes with it
            return true;
        }
        return TakeName(p, nBytes);
    case kAsize:
    case kDsize:
        if (nKind == kNegative)
            return Fail(L"a negative size");
        if (nKind != kUnsigned || n > kMaxSize)
            return Fail(L"a size that is not a whole number from 0 to 2^63-1");
        (m_nKey == kAsize ? m_entry.nBytes : m_entry.nAlloc) = n;
        return true;
    case kReadError:
    case kNotreg:
    case kFolderLink:
    case kHlnkc:
        if (nKind != kBool)
            return Fail(L"a flag that is not true or false");
        if (m_nKey == kReadError)
            m_entry.bReadError = n != 0;
        else if (m_nKey == kNotreg)
            m_entry.bNotReg = n != 0;
        else if (m_nKey == kFolderLink)
            m_entry.bFolderLink = n != 0;
        else
            m_entry.bHardLinked = m_entry.bHardLinked || n != 0;
        return true;
    case kNlink:
        if (nKind == kUnsigned && n > 1)
            m_entry.bHardLinked = true;
        return true;
    case kExcluded:
        if (nKind != kString)
            return Fail(L"\"excluded\" that is not a string");
        m_entry.bExcluded = true;
        {
            // Another file system (a mount point), a kernel one (/proc) or a
            // firmlink: only a folder is excluded so. A pattern may have
            // left out a file or a folder, and the file does not say which.
            const std::string_view why(p, nBytes);
            m_entry.bExcludedFolder = why == "otherfs" || why == "kernfs" || why == "frmlnk";
        }
        return true;
    default:
        return true; // dev, ino, mtime, uid, gid, mode and any key of another program
    }
}

bool CScanJsonHandler::String(const char* p, SizeType n, bool)
{
    const bool bName = m_bNameKey;
    if (IsAscii(p, n) || scanjson::IsWtf8(p, n))
        return Scalar(kString, 0, p, n);
    if (!bName) {
        m_input.MarkValue();
        return Fail(L"a string that is not UTF-8");
    }
    // A name as the Linux file system held it: its stray bytes escaped.
    m_escapedName.clear();
    scanjson::AppendNameFromFile(m_escapedName, p, n);
    return Scalar(kString, 0, m_escapedName.data(), m_escapedName.size());
}

bool CScanJsonHandler::Key(const char* p, SizeType n, bool)
{
    m_input.MarkValue();
    if (!IsAscii(p, n) && !scanjson::IsWtf8(p, n))
        return Fail(L"a key that is not UTF-8");
    const std::string_view key(p, n);
    // Known also inside what is skipped: a name there may hold any bytes too.
    m_bNameKey = Is(key, "name");
    if (Skipping())
        return true;
    if (m_nState == kMetaKey) {
        m_nKey = Is(key, "progname") ? kProgName : Is(key, "progver") ? kProgVer : Is(key, "timestamp") ? kTimestamp : kOther;
        m_nState = kMetaValue;
        return true;
    }
    if (m_nState != kInfoKey)
        return Unexpected(L"a key");
    // Every entry has a few of these keys: told apart by length first.
    m_nKey = kOther;
    switch (n) {
    case 4:
        m_nKey = m_bNameKey ? kName : kOther;
        break;
    case 5:
        m_nKey = Is(key, "asize") ? kAsize : Is(key, "dsize") ? kDsize : Is(key, "hlnkc") ? kHlnkc
               : Is(key, "nlink") ? kNlink : kOther;
        break;
    case 6:
        m_nKey = Is(key, "notreg") ? kNotreg : kOther;
        break;
    case 8:
        m_nKey = Is(key, "excluded") ? kExcluded : kOther;
        break;
    case 10:
        m_nKey = Is(key, "read_error") ? kReadError : kOther;
        break;
    default:
        m_nKey = key == scanjson::kFolderLinkKey ? kFolderLink : kOther;
        break;
    }
    m_nState = kInfoValue;
    return true;
}

bool CScanJsonHandler::StartObject()
{
    m_input.MarkValue();
    m_bNameKey = false;
    if (Skipping()) {
        ++m_nSkipDepth;
        return true;
    }
    switch (m_nState) {
    case kMeta:
        m_nState = kMetaKey;
        return true;
    case kMetaValue:
    case kInfoValue:
        return SkipValue();
    case kDirInfo:
    case kDirItems:
        // Field by field: the name keeps its buffer from entry to entry.
        m_entry.bDir = m_nState == kDirInfo;
        m_entry.bHaveName = false;
        m_entry.nNameFault = ENameFault::kNone;
        m_entry.nBytes = m_entry.nAlloc = 0;
        m_entry.bReadError = m_entry.bExcluded = m_entry.bExcludedFolder = false;
        m_entry.bNotReg = m_entry.bFolderLink = m_entry.bHardLinked = false;
        m_nState = kInfoKey;
        return true;
    default:
        return Unexpected(L"an object");
    }
}

bool CScanJsonHandler::SkipValue()
{
    // An object or array under a key the format does not define: read over,
    // and the next key of the same object is awaited.
    m_nAfterSkip = m_nState == kMetaValue ? kMetaKey : kInfoKey;
    m_nSkipDepth = 1;
    return true;
}

bool CScanJsonHandler::EndObject(SizeType)
{
    m_input.MarkValue();
    if (Skipping()) {
        if (--m_nSkipDepth == 0)
            m_nState = m_nAfterSkip;
        return true;
    }
    switch (m_nState) {
    case kMetaKey:
        m_nState = kRootDir;
        return true;
    case kInfoKey:
        return EntryDone();
    default:
        return Unexpected(L"the end of an object");
    }
}

bool CScanJsonHandler::StartArray()
{
    m_input.MarkValue();
    m_bNameKey = false;
    if (Skipping()) {
        ++m_nSkipDepth;
        return true;
    }
    switch (m_nState) {
    case kTop:
        m_nState = kMajor;
        return true;
    case kRootDir:
    case kDirItems:
        m_nState = kDirInfo;
        return true;
    case kMetaValue:
    case kInfoValue:
        return SkipValue();
    default:
        return Unexpected(L"an array");
    }
}

bool CScanJsonHandler::EndArray(SizeType)
{
    m_input.MarkValue();
    if (Skipping()) {
        if (--m_nSkipDepth == 0) {
            m_nState = m_nAfterSkip;
            if (m_bSkippingFolder) {
                m_bSkippingFolder = false;
                return EndLevel();
            }
        }
        return true;
    }
    switch (m_nState) {
    case kDirItems:
        return EndLevel();
    case kTopEnd:
        m_nState = kDone;
        return true;
    default:
        return Unexpected(L"the end of an array");
    }
}

bool CScanJsonHandler::TakeName(const char* p, size_t nBytes)
{
    const char* const pEnd = p + nBytes;
    ENameFault& nFault = m_entry.nNameFault;
    bool bBackslash = false;
    if (nBytes > kMaxNameBytes) {
        nFault = ENameFault::kTooLong;
    } else if (nBytes == 0) {
        nFault = ENameFault::kEmpty;
    } else {
        // One pass for the three bytes a name must be looked at for.
        bool bNul = false, bSlash = false;
        for (const char* q = p; (q = scanjson::FindAny<'\0', '/', '\\'>(q, pEnd)) != pEnd; ++q) {
            bNul = bNul || *q == '\0';
            bSlash = bSlash || *q == '/';
            bBackslash = bBackslash || *q == '\\';
        }
        if (bNul)
            nFault = ENameFault::kNul;
        else if (bSlash)
            nFault = ENameFault::kSlash;
        else if (p[0] == '.' && (nBytes == 1 || (nBytes == 2 && p[1] == '.')))
            nFault = ENameFault::kDots;
    }
    if (nFault != ENameFault::kNone)
        return true;
    std::string_view name(p, nBytes);
    if (bBackslash) {
        // A backslash is a name's own character on Linux but joins folders
        // in every path of this program: it becomes the full-width one (U+FF3C).
        ReplaceBackslashes(name, m_backslashed);
        name = m_backslashed;
    }
    // The file's bytes are the store's own form (checked as such): kept as they are.
    ClaimRoom(CScanStore::kNamePool, name.size() + 2);
    m_entry.nName = m_pStore->AddNameWtf8(name);
    m_entry.nNameSize = static_cast<uint32_t>(name.size());
    return true;
}

void CScanJsonHandler::StartToucher()
{
    CPageToucher::CSpan spans[CScanStore::kArrays];
    size_t nRoom = 0;
    for (size_t i = 0; i < CScanStore::kArrays; ++i) {
        const CScanStore::CRoom room = m_pStore->Room(i);
        spans[i] = {room.pUsedEnd, room.pEnd};
        m_pClaimed[i] = room.pUsedEnd;
        nRoom += static_cast<size_t>(room.pEnd - room.pUsedEnd);
    }
    // A thread costs more to start than a few hundred faults.
    constexpr size_t kWorthAThread = 2 << 20;
    if (nRoom >= kWorthAThread)
        m_pToucher = std::make_unique<CPageToucher>(spans, CScanStore::kArrays);
}

void CScanJsonHandler::ClaimMoreRoom(size_t nArray, const CScanStore::CRoom& room, size_t nBytes)
{
    // A chunk beyond what is needed now, so that a claim (two atomic
    // operations) comes once for every few thousand entries.
    const size_t nLeft = static_cast<size_t>(room.pEnd - room.pUsedEnd);
    const size_t nClaim = nBytes + CPageToucher::kChunkBytes;
    if (nClaim >= nLeft) {
        // All of it: the array may grow past its room now (the count fell
        // short), which moves it, and the toucher must be out of it by then.
        m_pToucher->Claim(nArray, room.pEnd);
        m_bClaimedAll[nArray] = true;
        return;
    }
    m_pClaimed[nArray] = room.pUsedEnd + nClaim;
    m_pToucher->Claim(nArray, m_pClaimed[nArray]);
}

bool CScanJsonHandler::FailName(ENameFault nFault, bool bRoot)
{
    switch (nFault) {
    case ENameFault::kNone:
        return true;
    case ENameFault::kTooLong:
        return Fail(L"a name longer than " + std::to_wstring(bRoot ? kMaxRootBytes : kMaxNameBytes) + L" bytes");
    case ENameFault::kEmpty:
        return Fail(L"an empty name");
    case ENameFault::kNul:
        return Fail(L"a name that holds a NUL character");
    case ENameFault::kSlash:
        return Fail(L"a name that holds a slash");
    case ENameFault::kDots:
        return Fail(L"a name that is \".\" or \"..\"");
    }
    return true;
}

std::vector<uint32_t>& CScanJsonHandler::TableFor(const CLevel& level, size_t nNames)
{
    std::vector<uint32_t>& table = m_tables[m_nTables - 1];
    // At most half full: probes stay short.
    if (nNames * 2 <= table.size())
        return table;
    size_t nSize = 64;
    while (nSize < nNames * 4)
        nSize *= 2;
    table.assign(nSize, 0);
    const size_t mask = nSize - 1;
    for (size_t i = level.nKeysStart; i < m_openKeys.size(); ++i) {
        size_t slot = static_cast<size_t>(m_openKeys[i]) & mask;
        while (table[slot] != 0)
            slot = (slot + 1) & mask;
        table[slot] = static_cast<uint32_t>(i + 1);
    }
    return table;
}

bool CScanJsonHandler::Remember(const CEntry& entry, CNameRef ref)
{
    // A folder's names are searched while it has few (most have), and looked
    // up in a hash table once it has many: a table costs more than the
    // search of a short list.
    constexpr size_t kIndexFrom = 32;
    CLevel& level = m_levels.back();
    const auto nameOf = [&](CNameRef ref) {
        return ref.bFolder ? m_pStore->FolderNameBytes(ref.nIndex) : m_pStore->FileNameBytes(ref.nIndex);
    };
    const size_t nNames = m_openKeys.size() - level.nKeysStart;
    const std::string_view name = NameOf(entry);
    bool bTaken = false;
    uint64_t key;
    if (!level.bIndexed) {
        // A short list needs no hash that resists crafted names: at worst
        // each of its few names is compared in full.
        key = QuickKey(name);
        for (size_t i = level.nKeysStart; i < m_openKeys.size() && !bTaken; ++i)
            bTaken = m_openKeys[i] == key && nameOf(m_openRefs[i]) == name;
        if (!bTaken && nNames + 1 >= kIndexFrom) {
            level.bIndexed = true;
            if (m_nTables == m_tables.size())
                m_tables.emplace_back();
            m_tables[m_nTables++].clear(); // filled below, the new name with the others
            key = scanjson::SipHash13(m_hashKey, name);
            for (size_t i = level.nKeysStart; i < m_openKeys.size(); ++i)
                m_openKeys[i] = scanjson::SipHash13(m_hashKey, nameOf(m_openRefs[i]));
        }
    } else {
        key = scanjson::SipHash13(m_hashKey, name);
        std::vector<uint32_t>& table = TableFor(level, nNames + 1);
        const size_t mask = table.size() - 1;
        size_t slot = static_cast<size_t>(key) & mask;
        for (; table[slot] != 0 && !bTaken; slot = (slot + 1) & mask) {
            const size_t i = table[slot] - 1;
            bTaken = m_openKeys[i] == key && nameOf(m_openRefs[i]) == name;
        }
        if (!bTaken)
            table[slot] = static_cast<uint32_t>(m_openKeys.size() + 1);
    }
    if (bTaken)
        return Fail(L"a second entry named \"" + DecodeWtf8(name.data(), name.size()) + L"\" in one folder");
    m_openKeys.push_back(key);
    m_openRefs.push_back(ref);
    if (level.bIndexed && m_tables[m_nTables - 1].empty())
        TableFor(level, nNames + 1);
    return true;
}

bool CScanJsonHandler::EntryDone()
{
    const CEntry& entry = m_entry;
    // What is counted as a folder but not entered. A folder's array marked
    // so says itself that it is a folder. An object is one only when this
    // program wrote it for a link it counted as a folder (files it saved
    // before it marked them so have nothing else non-regular), or when it
    // was excluded as what only a folder can be; any other non-regular or
    // excluded object (a symbolic link, a FIFO, a file a pattern left out)
    // is a file of the size it carries.
    const bool bLink = entry.bDir ? entry.bExcluded || entry.bNotReg
                                  : entry.bFolderLink || (entry.bNotReg && m_bOwnFile) || entry.bExcludedFolder;
    if (!entry.bDir && !bLink && (entry.bExcluded || entry.bNotReg))
        ++m_info.nNonRegularFiles;
    if (entry.bHardLinked)
        ++m_info.nHardLinked;
    if (entry.bDir && m_levels.empty()) {
        const std::string& name = entry.rootName;
        if (!entry.bHaveName)
            return Fail(L"an entry without a name");
        if (name.size() > kMaxRootBytes)
            return FailName(ENameFault::kTooLong, true);
        if (name.empty())
            return FailName(ENameFault::kEmpty, true);
        if (name.find('\0') != std::string::npos)
            return FailName(ENameFault::kNul, true);
        m_pStore = std::make_shared<CScanStore>(DecodeWtf8(name.data(), name.size()));
        if (m_pCounts) {
            // Room for all of it at once: nothing is copied while it grows.
            const auto fit = [](uint64_t n) {
                return static_cast<size_t>(std::min<uint64_t>(n, std::numeric_limits<uint32_t>::max()));
            };
            // No more than the file could hold (an entry takes 12 bytes or
            // more): brackets inside another program's values are counted too.
            const uint64_t nTotal = m_input.Total();
            m_pStore->Reserve(fit(std::min(m_pCounts->Folders(), nTotal / 12)),
                              fit(std::min(m_pCounts->Files(), nTotal / 12)), fit(m_pCounts->NameBytes()));
        }
        m_pStore->AddFolder(CScanStore::kNone, L"", 0);
        m_nPoolBytes = 1; // the root's empty name: its path is kept apart
        if (m_pCounts)
            StartToucher();
        m_levels.push_back({CScanStore::kRoot, entry.bReadError ? CScanStore::kUnreadable : 0u, 0});
        m_info.nFolderOwnBytes += entry.nBytes;
        m_info.nFolderOwnAlloc += entry.nAlloc;
        m_nState = kDirItems;
        return true;
    }
    if (!entry.bHaveName)
        return Fail(L"an entry without a name");
    if (entry.nNameFault != ENameFault::kNone)
        return FailName(entry.nNameFault, false);
    const uint32_t nParent = m_levels.back().nFolder;
    if (!Fits(entry, entry.bDir || bLink))
        return false;
    if (entry.bDir || bLink) {
        ClaimRoom(CScanStore::kFolderArray, sizeof(CScanStore::Folder));
        const uint32_t nFolder = m_pStore->AddFolderNamed(nParent, entry.nName);
        if (!Remember(entry, {nFolder, true}))
            return false;
        if (bLink)
            ++m_info.nLinks;
        uint32_t nFlags = bLink ? CScanStore::kLink : 0u;
        if (entry.bReadError && !bLink)
            nFlags |= CScanStore::kUnreadable;
        if (entry.bDir) {
            m_info.nFolderOwnBytes += entry.nBytes;
            m_info.nFolderOwnAlloc += entry.nAlloc;
            m_levels.push_back({nFolder, nFlags, m_openKeys.size()});
            m_nState = kDirItems;
            if (bLink) {
                // Counted, not entered: whatever the file lists inside goes unread.
                m_nSkipDepth = 1;
                m_bSkippingFolder = true;
                m_nAfterSkip = kDirItems;
            }
        } else {
            m_pStore->EndFolder(nFolder, nFlags);
            m_nState = kDirItems;
        }
        return true;
    }
    if (!Remember(entry, {static_cast<uint32_t>(m_pStore->FileCount()), false}))
        return false;
    ClaimRoom(CScanStore::kFileArray, CScanStore::kFileRecordBytes);
    m_pStore->AddFileNamed(nParent, entry.nName, entry.nBytes, entry.nAlloc);
    m_nState = kDirItems;
    return true;
}

bool CScanJsonHandler::Fits(const CEntry& entry, bool bFolder)
{
    if ((bFolder ? m_pStore->FolderCount() : m_pStore->FileCount()) >= kMaxEntries)
        return Fail(L"more than " + std::to_wstring(kMaxEntries) + (bFolder ? L" folders" : L" files") +
                    L": more than this program can hold");
    // The name's length takes a byte for each 7 bits of it (two at most).
    m_nPoolBytes += entry.nNameSize + (entry.nNameSize < 0x80 ? 1 : 2);
    if (m_nPoolBytes > kMaxPoolBytes)
        return Fail(L"names of more than 4 GiB in all: more than this program can hold");
    if (bFolder)
        return true;
    const CScanStore::Folder& folder = m_pStore->GetFolder(m_levels.back().nFolder);
    if (!AddsUp(folder.nBytesBelow, entry.nBytes) || !AddsUp(folder.nAllocBelow, entry.nAlloc))
        return Overflow(m_levels.size() - 1);
    return true;
}

bool CScanJsonHandler::Overflow(size_t nLevel)
{
    std::wstring path = m_pStore->RootPath();
    for (size_t i = 1; i <= nLevel; ++i) {
        if (path.empty() || path.back() != L'/')
            path += L'/';
        path += m_pStore->FolderName(m_levels[i].nFolder);
    }
    return Fail(L"the sizes below " + path + L" add up past 16 EiB");
}

bool CScanJsonHandler::EndLevel()
{
    if (m_levels.size() > 1) {
        // The only sums that grow besides a file's folder's: each folder's
        // parent's, as it ends.
        const CScanStore::Folder& folder = m_pStore->GetFolder(m_levels.back().nFolder);
        const CScanStore::Folder& parent = m_pStore->GetFolder(m_levels[m_levels.size() - 2].nFolder);
        if (!AddsUp(parent.nBytesBelow, folder.nBytesBelow) || !AddsUp(parent.nAllocBelow, folder.nAllocBelow))
            return Overflow(m_levels.size() - 2);
    }
    const CLevel level = m_levels.back();
    m_levels.pop_back();
    // Its names are done with: a later folder may use them again.
    if (level.bIndexed)
        --m_nTables;
    m_openKeys.resize(level.nKeysStart);
    m_openRefs.resize(level.nKeysStart);
    m_pStore->EndFolder(level.nFolder, level.nFlags);
    m_nState = m_levels.empty() ? kTopEnd : kDirItems;
    return true;
}

std::wstring AtByte(uint64_t nOffset, const std::wstring& reason)
{
    return L"byte " + std::to_wstring(nOffset) + L": " + reason;
}

bool Read(CJsonInput& input, const CJsonCounter* pCounts, std::shared_ptr<CScanStore>& store, CScanJsonInfo& info,
          std::wstring& error)
{
    CScanJsonInfo read;
    if (input.Peek() == '\0' && input.Stopped() == CJsonInput::kNotStopped && input.Total() == 0) {
        error = AtByte(0, L"the file is empty");
        return false;
    }
    if (!input.SkipByteOrderMark()) {
        error = AtByte(0, L"the file is not UTF-8 (UTF-16 or UTF-32?)");
        return false;
    }
    CScanJsonHandler handler(input, read, pCounts);
    rapidjson::Reader reader;
    const rapidjson::ParseResult result = reader.Parse<rapidjson::kParseIterativeFlag>(input, handler);
    switch (input.Stopped()) {
    case CJsonInput::kCancelled:
        error = AtByte(input.Tell(), L"cancelled");
        return false;
    case CJsonInput::kRunTooLong:
        error = AtByte(input.Tell(), L"a string (or a run of blanks) longer than " +
                                         std::to_wstring(CJsonInput::kMaxRunBytes) +
                                         L" bytes: no name is that long");
        return false;
    case CJsonInput::kReadFailed:
        error = AtByte(input.Tell(), L"the file could not be read (error " + std::to_wstring(::GetLastError()) + L")");
        return false;
    case CJsonInput::kNotStopped:
        break;
    }
    if (result.IsError()) {
        if (result.Code() == rapidjson::kParseErrorTermination)
            error = AtByte(handler.ReasonOffset(), handler.Reason());
        else if (result.Code() == rapidjson::kParseErrorDocumentEmpty)
            error = AtByte(result.Offset(), L"the file holds no JSON (empty)");
        else if (result.Offset() >= input.Total())
            error = AtByte(result.Offset(), L"the file ends too early (cut short?)");
        else
            error = AtByte(result.Offset(), L"not JSON: " + Widen(rapidjson::GetParseError_En(result.Code())));
        return false;
    }
    if (!handler.Done()) {
        error = AtByte(input.Tell(), L"the file ends too early (cut short?)");
        return false;
    }
    std::shared_ptr<CScanStore> pStore = handler.TakeStore();
    pStore->Finish();
    store = std::move(pStore);
    info = read;
    return true;
}

} // namespace

bool ReadScanJson(const std::wstring& path, std::shared_ptr<CScanStore>& store, CScanJsonInfo& info,
                  const CReadProgress& progress, std::wstring& error)
{
    CFileHandle hFile(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!hFile) {
        error = L"Cannot open " + path + L" (error " + std::to_wstring(::GetLastError()) + L")";
        return false;
    }
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(hFile.Get(), &size)) {
        error = L"Cannot read " + path + L" (error " + std::to_wstring(::GetLastError()) + L")";
        return false;
    }
    const uint64_t nTotal = static_cast<uint64_t>(size.QuadPart);
    if (progress.pBytesTotal)
        progress.pBytesTotal->store(nTotal);
    // Counted first, a few times faster than it is parsed; the bytes are in
    // the system's cache for the read after.
    const HANDLE h = hFile.Get();
    const CJsonCounter counts = CountScanFile(
        [h](uint64_t nOffset, char* p, size_t nBytes) -> size_t {
            OVERLAPPED at{};
            at.Offset = static_cast<DWORD>(nOffset);
            at.OffsetHigh = static_cast<DWORD>(nOffset >> 32);
            DWORD nGot = 0;
            return ::ReadFile(h, p, static_cast<DWORD>(nBytes), &nGot, &at) ? nGot : 0;
        },
        nTotal, progress.pCancel);
    LARGE_INTEGER start{};
    if (!::SetFilePointerEx(hFile.Get(), start, nullptr, FILE_BEGIN)) {
        error = L"Cannot read " + path + L" (error " + std::to_wstring(::GetLastError()) + L")";
        return false;
    }
    CJsonInput input(std::move(hFile), nTotal, progress.pBytesRead, progress.pCancel);
    return Read(input, &counts, store, info, error);
}

bool ReadScanJsonBytes(std::string_view bytes, std::shared_ptr<CScanStore>& store, CScanJsonInfo& info,
                       const CReadProgress& progress, std::wstring& error)
{
    if (progress.pBytesTotal)
        progress.pBytesTotal->store(bytes.size());
    const CJsonCounter counts = CountScanFile(
        [bytes](uint64_t nOffset, char* p, size_t nBytes) -> size_t {
            const size_t nGot = static_cast<size_t>(std::min<uint64_t>(nBytes, bytes.size() - std::min<uint64_t>(nOffset, bytes.size())));
            std::memcpy(p, bytes.data() + nOffset, nGot);
            return nGot;
        },
        bytes.size(), progress.pCancel);
    CJsonInput input(bytes, progress.pBytesRead, progress.pCancel);
    return Read(input, &counts, store, info, error);
}
