// The process entry hands control to the application at once; command-line
// arguments are not read.
#include "app/shell/applicazione.hpp"

int main() { orvanta::avvia_applicazione(); }
