#pragma once

// 1 when the first occurrence of extension in path (compared with the path's
// letters A-Z lowered) ends exactly at the end of the path, else 0. So
// "TITLE.PNG" has ".png" but "a.png.png" and "a.png.bak" do not.
// extension must be lower case. Null arguments answer 0.
int hasExtension(const char* path, const char* extension);
