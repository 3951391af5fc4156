#include "app/LexorinApplication.h"

int main(int argc, char* argv[]) {
    return LexorinApplication::run(argc, argv);
}
