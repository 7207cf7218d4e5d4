// A scan file's raw bytes, for tests that compare what was written byte for
// byte: the whole file, and the bytes of every name in it as they stand
// between the quotes (JSON escapes left as they are).
#pragma once
#include <string>
#include <vector>

namespace scanjsontest {

std::string FileBytes(const std::wstring& path);
// Every "name" value, sorted: the order of entries is the writer's own.
std::vector<std::string> NameBytesIn(const std::string& json);

} // namespace scanjsontest
