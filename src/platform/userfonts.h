#pragma once

#include "platform/installedservice.h"

#include <array>

class QWidget;

// The main window's controls that take the user's fonts.
struct UserFontTargets
{
    QWidget *question = nullptr;
    QWidget *helpComment = nullptr;
    std::array<QWidget *, 2> essay{};
    std::array<QWidget *, 8> choices{};
};

// Gives those controls the fonts and alignments the user saved.
class UserFontService
{
public:
    virtual ~UserFontService() = default;
    virtual void apply(const UserFontTargets &targets) = 0;
};

// Leaves the design fonts in place.
class DesignFonts : public UserFontService
{
public:
    void apply(const UserFontTargets &) override {}
};

inline UserFontService &UserFonts()
{
    return InstalledService<UserFontService, DesignFonts>();
}
