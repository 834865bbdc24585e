// Every widget and container of the interface layer, for code that builds screens.
#pragma once
#include "engine/widgets/basic_widgets.h"
#include "engine/widgets/button.h"
#include "engine/widgets/containers.h"
#include "engine/widgets/control.h"
#include "engine/widgets/label.h"
#include "engine/widgets/line_edit.h"
#include "engine/widgets/scroll_container.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/theme.h"
#include "engine/widgets/ui_root.h"
#include "engine/widgets/shader_rect.h"
#include "engine/widgets/dialog.h"
