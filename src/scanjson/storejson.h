// A finished scan store, or one branch of it, written as a scan file through
// CScanJsonWriter (the program's File > Save scan). A folder's own files come
// before its sub-folders: the store does not keep how the walk mixed them.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

#include "scanstore/scanstore.h"

// Writes the branch of nFolder (CScanStore::kRoot for all of it), named in
// the file by rootName, or by its path in the store when rootName is empty.
// nTimestamp: when the scan was made, seconds since 1970, for the file's
// metadata; -1 for now. False, with error set, when a write fails.
bool WriteStoreJson(const CScanStore& store, uint32_t nFolder, FILE* pFile, std::wstring& error,
                    const std::wstring& rootName = std::wstring(), int64_t nTimestamp = -1);
// The same into a file: written beside it under a temporary name and put in
// its place only once whole (tvexport::CReplacingFile), so that a failure
// leaves the old file, or none.
bool WriteStoreJson(const CScanStore& store, uint32_t nFolder, const std::wstring& path, std::wstring& error,
                    const std::wstring& rootName = std::wstring(), int64_t nTimestamp = -1);
