// The maker's texts that are this project's own placeholders: change them here
// and nowhere else (the resource script and the about box read them).
#pragma once

#define TV_MAKER_WEB_ADDRESS    "https://quenmoor.example/kr-tallvane/"
#define TV_MAKER_SUPPORT_EMAIL  "support@quenmoor.example"
#define TV_MAKER_CREDIT_LINE    "Written by the KR-Tallvane developers"
// "\251" is the copyright sign: U+00A9 in a wide literal, and the same sign in
// the resource script, which reads its strings in code page 1252.
#define TV_MAKER_NOTICE_LINE    "\251 2026 Quenmoor. Free to use and share."
