#pragma once

#include "platform/installedservice.h"

// Who opens a picture window. One the user asks for takes the keyboard, and Esc closes it; one
// that opens by itself with a question asks for no keys, and Esc in the main window closes it.
enum class PictureOpening { ByUser, ByItself };

// The question picture window and the help picture window of the main window.
class PictureWindowService
{
public:
    virtual ~PictureWindowService() = default;
    virtual bool questionPictureShown() const = 0;
    virtual bool helpPictureShown() const = 0;
    // Loads the question picture window; loading an open one changes nothing.
    virtual void openQuestionPicture(PictureOpening opening) = 0;
    virtual void closeQuestionPicture() = 0;
    // The help picture always opens by itself, after an answer.
    virtual void openHelpPicture() = 0;
    virtual void closeHelpPicture() = 0;
    // Whether a window that opened by itself (the question's picture with the question, the help
    // picture) is open; closing them leaves the keys where they are.
    virtual bool pictureOpenedByItselfShown() const = 0;
    virtual void closePicturesOpenedByThemselves() = 0;
};

class NoPictureWindows : public PictureWindowService
{
public:
    bool questionPictureShown() const override { return false; }
    bool helpPictureShown() const override { return false; }
    void openQuestionPicture(PictureOpening) override {}
    void closeQuestionPicture() override {}
    void openHelpPicture() override {}
    void closeHelpPicture() override {}
    bool pictureOpenedByItselfShown() const override { return false; }
    void closePicturesOpenedByThemselves() override {}
};

inline PictureWindowService &PictureWindows()
{
    return InstalledService<PictureWindowService, NoPictureWindows>();
}
