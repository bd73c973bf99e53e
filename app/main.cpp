#include "app/TavoraApp.h"

int main(int argc, char** argv)
{
    CTavoraApp app(argc, argv);
    return app.Run();
}
