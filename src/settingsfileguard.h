#ifndef SETTINGSFILEGUARD_H
#define SETTINGSFILEGUARD_H

// Keeps a settings file that cannot be read from ending every start of the board. A crafted
// value (a serialised list claiming billions of entries) makes QSettings throw
// std::bad_alloc while it parses the file, which would end the program before the first
// frame, at every start. Run once after the application identity is set and before any other
// QSettings exists.
class SettingsFileGuard
{
public:
    // Reads the whole store once. If that fails, moves the file aside to the same name with
    // ".broken" appended (logged) so the board starts with its defaults; if it cannot be
    // moved, this run uses an empty store in a temporary folder. Returns whether the file
    // was readable.
    static bool ensureReadable();
};

#endif // SETTINGSFILEGUARD_H
