#include "shell/framelink.h"

namespace {
IFrameLink* g_pFrameLink = nullptr;
}

IFrameLink* GetFrameLink()
{
    return g_pFrameLink;
}

void SetFrameLink(IFrameLink* pLink)
{
    g_pFrameLink = pLink;
}
