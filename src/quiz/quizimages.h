#pragma once

#include <QPixmap>

// The mark for a correct choice left unchecked: a green disc with a white tick, 23 x 23 pixels.
QPixmap ShouldBeCheckedImage();
// The mark for a wrong choice that was checked: a red square frame around a white box, 23 x 23.
QPixmap ShouldBeUncheckedImage();
