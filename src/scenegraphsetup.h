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

    // Hides every window and lets their render threads fall idle, so that destroying the
    // windows afterwards cannot hang. Called once the event loop has ended.
    static void stopDrawing();
};

#endif // SCENEGRAPHSETUP_H
