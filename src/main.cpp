// The entry of Boramoe Dungeon: merges the arguments, runs a developer tool or boots the game.
#include <cstdio>

int main(int argc, char** argv) {
  (void)argc;
  (void)argv;
  std::printf("라별이와 함께하는 보라뫼 던전\n");
  return 0;
}
