#ifndef PROGRAMIDENTITY_H
#define PROGRAMIDENTITY_H

// The application identity under which the settings store is found: the program, its tools
// and its tests must all use the same one.
class ProgramIdentity
{
public:
    // Sets the organisation name and domain and the application name.
    static void apply();
};

#endif // PROGRAMIDENTITY_H
