import QtQuick
import "Constants"

// An image drawn at 100 / imageScaleFactor of its pixel size: the images are made for twice the density.
Image {
    width: sourceSize.width * 100 / Sizes.imageScaleFactor
    height: sourceSize.height * 100 / Sizes.imageScaleFactor
    fillMode: Image.PreserveAspectFit
    smooth: true
    mipmap: true
}
