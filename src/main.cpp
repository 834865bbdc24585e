// The entry of 라별이와 함께하는 보라뫼 던전: everything it does is in ui/app.
#include "core/game/args.h"
#include "ui/app/app.h"

int main(int argc, char** argv) { return ui::app::run(core::game::command_line(argc, argv)); }
