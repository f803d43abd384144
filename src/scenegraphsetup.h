#ifndef SCENEGRAPHSETUP_H
#define SCENEGRAPHSETUP_H

#include <QByteArray>

// Choices about how the scene graph draws the board, made before the first window exists.
class SceneGraphSetup
{
public:
    // When the software scene graph is requested and nobody chose a render loop, asks for
    // its threaded render loop. Returns true when it did.
    static bool preferThreadedSoftwareRendering();

    // The scene graph backend requested so far: by the program, else by the environment.
    static QByteArray requestedBackend();
};

#endif // SCENEGRAPHSETUP_H
