// The game binary. Until the command line lands this only proves the build.
int main() { return 0; }
