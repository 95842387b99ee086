// Entry point placeholder until the application loop lands.
int main() { return 0; }
