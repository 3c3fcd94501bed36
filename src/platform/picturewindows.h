#pragma once

#include "platform/installedservice.h"

// The question picture window and the help picture window of the main window.
class PictureWindowService
{
public:
    virtual ~PictureWindowService() = default;
    virtual bool questionPictureShown() const = 0;
    virtual bool helpPictureShown() const = 0;
    // Loads the question picture window; loading an open one changes nothing.
    virtual void openQuestionPicture() = 0;
    virtual void closeQuestionPicture() = 0;
    virtual void openHelpPicture() = 0;
    virtual void closeHelpPicture() = 0;
};

class NoPictureWindows : public PictureWindowService
{
public:
    bool questionPictureShown() const override { return false; }
    bool helpPictureShown() const override { return false; }
    void openQuestionPicture() override {}
    void closeQuestionPicture() override {}
    void openHelpPicture() override {}
    void closeHelpPicture() override {}
};

inline PictureWindowService &PictureWindows()
{
    return InstalledService<PictureWindowService, NoPictureWindows>();
}
