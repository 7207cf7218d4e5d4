/*
 * Writes a walk, as it comes, as JSON through a RapidJSON writer into a buffered file stream. Each
 * new folder waits in m_held until the next call shows whether anything lies inside it. An entry
 * arriving opens the folder's array with sizes of zero, while an end with nothing inside writes
 * either an empty array or, below the root, a link object. m_open records the written indexes of
 * folders whose arrays are open. The root's end closes the outer array, flushes and marks the
 * writer complete, and a failed write stays failed in the stream.
 */
#include "scanjson/scanjsonwriter.h"

#include <ctime>

#include "rapidjson/writer.h"
#include "scanjson/jsonnames.h"

namespace scanjson {
const char* ProgramVersion()
{
    return TV_SCANJSON_PROGVER;
}
} // namespace scanjson

namespace {

// RapidJSON's output stream: bytes gathered in a buffer and written in
// blocks, remembering whether the file took them all.
class CFileStream {
public:
    typedef char Ch;
    explicit CFileStream(FILE* pFile) : m_pFile(pFile) {}
    // A full 64 KB buffer is drained before the byte is stored, so m_nUsed never exceeds the
    // buffer's size.
    void Put(char c)
    {
        if (m_nUsed == sizeof(m_buffer))
            Drain();
        m_buffer[m_nUsed++] = c;
    }
    void Flush()
    {
        Drain();
        if (!m_bFailed && std::fflush(m_pFile) != 0)
            m_bFailed = true;
    }
    bool Failed() const { return m_bFailed; }

private:
    // After one short write, later drains discard their bytes unwritten; the buffer is emptied
    // either way, so Put keeps working and Failed reports the loss.
    void Drain()
    {
        if (!m_bFailed && m_nUsed && std::fwrite(m_buffer, 1, m_nUsed, m_pFile) != m_nUsed)
            m_bFailed = true;
        m_nUsed = 0;
    }
    FILE* m_pFile;
    size_t m_nUsed = 0;
    bool m_bFailed = false;
    char m_buffer[64 * 1024];
};

} // namespace

class CScanJsonWriter::COutput {
public:
    explicit COutput(FILE* pFile) : stream(pFile), json(stream) {}
    CFileStream stream;
    rapidjson::Writer<CFileStream> json;
};

// A negative timestamp, such as the default -1, becomes the current time.
CScanJsonWriter::CScanJsonWriter(FILE* pFile, std::wstring rootPath, int64_t nTimestamp)
    : m_pOutput(new COutput(pFile)),
      m_strRoot(std::move(rootPath)),
      m_nTimestamp(nTimestamp >= 0 ? nTimestamp : static_cast<int64_t>(std::time(nullptr)))
{
}

CScanJsonWriter::~CScanJsonWriter() = default;

void CScanJsonWriter::WriteHeader()
{
    rapidjson::Writer<CFileStream>& json = m_pOutput->json;
    json.StartArray();
    json.Int(scanjson::kFormatMajor);
    json.Int(scanjson::kFormatMinor);
    json.StartObject();
    json.Key("progname");
    json.String(scanjson::kProgName);
    json.Key("progver");
    json.String(scanjson::ProgramVersion());
    json.Key("timestamp");
    json.Int64(m_nTimestamp);
    json.EndObject();
}

void CScanJsonWriter::WriteInfo(const std::string& name, uint64_t nBytes, uint64_t nAlloc, uint32_t nFlags,
                                bool bLink)
{
    rapidjson::Writer<CFileStream>& json = m_pOutput->json;
    json.StartObject();
    json.Key("name");
    json.String(name.data(), static_cast<rapidjson::SizeType>(name.size()));
    json.Key("asize");
    json.Uint64(nBytes);
    json.Key("dsize");
    json.Uint64(nAlloc);
    // Of all the flags, only kUnreadable reaches the file.
    if (nFlags & kUnreadable) {
        json.Key("read_error");
        json.Bool(true);
    }
    if (bLink) {
        json.Key("notreg");
        json.Bool(true);
        json.Key(scanjson::kFolderLinkKey);
        json.Bool(true);
    }
    json.EndObject();
}

uint32_t CScanJsonWriter::AddFolder(uint32_t nParent, const wchar_t* pName, size_t nChars)
{
    return AddFolderFlagged(nParent, pName, nChars, 0);
}

uint32_t CScanJsonWriter::AddFolderFlagged(uint32_t nParent, const wchar_t* pName, size_t nChars, uint32_t nFlags)
{
    // A parent of kNone marks the root: the header goes first, and the root is named by m_strRoot
    // rather than pName.
    if (nParent == kNone) {
        WriteHeader();
        m_held.name.clear();
        scanjson::AppendNameBytes(m_held.name, m_strRoot.data(), m_strRoot.size());
    } else {
        // A folder held when another folder begins now has an entry inside it, so its array must
        // open first.
        if (m_held.bHeld)
            OpenHeld();
        m_held.name.clear();
        scanjson::AppendNameBytes(m_held.name, pName, nChars);
    }
    m_held.bHeld = true;
    m_held.nKnownFlags = nFlags;
    m_held.nIndex = m_nNextIndex++;
    return m_held.nIndex;
}

void CScanJsonWriter::OpenHeld()
{
    m_pOutput->json.StartArray();
    // Only the flags known in advance can go here; EndFolder's flags arrive after this array is
    // already open.
    WriteInfo(m_held.name, 0, 0, m_held.nKnownFlags & kUnreadable, false);
    m_open.push_back(m_held.nIndex);
    m_held.bHeld = false;
}

void CScanJsonWriter::AddFile(uint32_t nFolder, const wchar_t* pName, size_t nChars, uint64_t nBytes,
                              uint64_t nAlloc)
{
    if (m_held.bHeld)
        OpenHeld();
    (void)nFolder; // the walk is depth first: always the folder open last
    m_nameBytes.clear();
    scanjson::AppendNameBytes(m_nameBytes, pName, nChars);
    WriteInfo(m_nameBytes, nBytes, nAlloc, 0, false);
}

void CScanJsonWriter::EndFolder(uint32_t nFolder, uint32_t nFlags)
{
    rapidjson::Writer<CFileStream>& json = m_pOutput->json;
    if (m_held.bHeld && m_held.nIndex == nFolder) {
        // Nothing came inside it: what it is is known now.
        m_held.bHeld = false;
        // A link with nothing open around it is the root, and it stays an array because the file's
        // outer array needs one there.
        if ((nFlags & kLink) && !m_open.empty()) {
            WriteInfo(m_held.name, 0, 0, 0, true);
        } else {
            json.StartArray();
            WriteInfo(m_held.name, 0, 0, nFlags, false);
            json.EndArray();
        }
    } else {
        if (m_held.bHeld)
            OpenHeld();
        json.EndArray();
        if (!m_open.empty())
            m_open.pop_back();
    }
    // The root is the only folder that ends with nothing open around it.
    if (m_open.empty() && nFolder == 0) {
        // This closes the outer array that WriteHeader opened.
        json.EndArray();
        m_pOutput->stream.Flush();
        m_bComplete = true;
    }
    // The result is copied after every end, so Failed reflects the stream's state as of the last
    // EndFolder.
    m_bFailed = m_pOutput->stream.Failed();
}
