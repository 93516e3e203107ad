#pragma once
#include "controls/WndProgressBar.h"
#include "system/SettingsPages.h"
#include "system/WndNumPad.h"
#include "system/WndServiceCenter.h"
#include "system/WndSystemAccount.h"
#include "ui/FrameLayer.h"
