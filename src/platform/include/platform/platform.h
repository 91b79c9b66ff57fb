// The layer over Qt Widgets that the pages and the main window use.
#pragma once

#include "platform/dialogs.h"
#include "platform/listbox.h"
#include "platform/metrics.h"
#include "platform/picklist.h"
