// The maker's texts that are this project's own placeholders: change them here
// and nowhere else (the resource script and the about box read them).
#pragma once

#define TV_MAKER_WEB_ADDRESS    "https://quenmoor.example/kr-tallvane/"
#define TV_MAKER_SUPPORT_EMAIL  "support@quenmoor.example"
#define TV_MAKER_CREDIT_LINE    "Written by the KR-Tallvane developers"
#define TV_MAKER_NOTICE_LINE    "Placeholder notice: Quenmoor, all rights reserved"
