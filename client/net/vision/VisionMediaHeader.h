#pragma once

#include "client/net/StreamFrameHeader.h"

// Fills the frame header a reader gets from the camera's 40-byte media header: frame kind, picture size from the
// resolution code and the PAL bit, codec, PAL flag and data size. Fields the media header does not give (code 11
// or 13 sizes, codec 3) keep the caller's values; time and frame index are the reader's business.
void ApplyVisionMediaHeader(const char *media40, STREAM_FRAME_HEADER *header);

// True when the media header marks a key frame.
bool IsVisionKeyFrame(const char *media40);
