#include "flatheader/offscreendc.h"

COffscreenDC::COffscreenDC(HDC hDestDC) : m_hDestDC(hDestDC), m_hDrawDC(hDestDC) {}

COffscreenDC::~COffscreenDC() = default;
