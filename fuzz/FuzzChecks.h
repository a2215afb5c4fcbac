#pragma once

#include <QByteArrayView>

// The properties the fuzz targets check on every input, shared with the regression test that
// feeds the seeds and every input a fuzzer ever broke on (tests/drawing/FuzzRegressionTest.cpp).
// Each returns what is broken, or null when the input was handled as it must be.
namespace boxcraft::fuzz {

// Any bytes as the text of a draw-object command, read as drw reads it and drawn as drw draws it
// (with no block libraries: blocks become placeholders). A text read without error writes back
// to a text that reads to the same record; the text as a string and as its UTF-8 bytes read
// alike; what is drawn has entities and finite bounds.
const char* checkDrawObjectText(QByteArrayView bytes);

// Any bytes as what arrives on the link; the first byte says how the rest is cut into reads. The
// frames decoded do not depend on where the reads are cut, and each frame encodes to bytes that
// decode to the same frame.
const char* checkLinkFrames(QByteArrayView bytes);

// Any bytes as a DXF file drw opens, and as a block library it reads block by block. Polylines
// have two points at least, and every block the library lists can be had. (Whether a damaged
// file lists the same blocks both ways is not asked: dxflib and the library's index may stop at
// different damage.)
const char* checkDxf(QByteArrayView bytes);

} // namespace boxcraft::fuzz
