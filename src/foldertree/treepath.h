// The texts of folder-tree paths: which paths the tree can walk to, and how a
// path is cut into the texts of the items on the way (drive item first).
#pragma once
#include <string>
#include <vector>

// TRUE for an absolute path that starts with a drive letter: "C:", "C:\" or
// "C:\a\b" with an optional trailing backslash, shorter than MAX_PATH, with no
// forward slash, no wildcard, no second colon, no empty, "." or ".." component.
// Anything else (relative, network, device, drive-relative "C:a") can never be
// reached through the tree's displayed names.
bool IsTreeSelectablePath(const std::wstring& path);

// The upper-case working copy that the walk scans: the drive letter, a colon,
// two backslashes, the rest of the path after the separator that follows the
// colon, and a final backslash. The doubled backslash keeps the first component
// "C:\" whole, as the drive item shows it. Empty when the path has no colon.
std::wstring BuildSelectPathCopy(const std::wstring& path);

// Cuts a working copy at every backslash that is not followed by another one:
// "C:\\WINDOWS\SYSTEM32\" gives "C:\", "WINDOWS", "SYSTEM32".
std::vector<std::wstring> SplitSelectPathCopy(const std::wstring& copy);

// Upper case as the walk compares item texts (the system's own mapping).
std::wstring ToUpperText(std::wstring text);

// The path ending in one backslash, as the tree's folder paths do.
std::wstring WithBackslash(std::wstring path);
