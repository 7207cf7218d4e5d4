// Text on the system clipboard. User-interface thread only.
#pragma once
#include <windows.h>

#include <string>

// Empties the clipboard and puts the text on it as CF_UNICODETEXT, hOwner
// owning it. FALSE when the text could not be put there; when another
// program holds the clipboard open or there is no memory for the text, the
// clipboard is left as it was.
BOOL PutTextOnClipboard(HWND hOwner, const std::wstring& text);
