#pragma once
// Every picture the data folder names, looked up the way the game finds it: a frame of a sprite
// sheet that is loaded when it is asked for, else a picture file under the data folder. The names
// come from every layout in GUI/ (whoever added it), every sprite sheet's texture, every skeleton's
// displays, every effect animation's frames, the figure parts the dressing rules build from each
// equipment record, the icons of the pieces, and the pictures the screens ask for by name. The game
// draws nothing where a picture is missing; this is where it is reported.
#include <map>
#include <set>
#include <string>
#include <vector>

class DataCheckerPictures {
public:
    // Reads the data folder in use (FileUtils' root); the equipment records must be built already.
    // One problem per missing picture, naming who asks for it.
    static std::vector<std::string> run();

    // The frames a sheet's property list holds, empty when it cannot be read.
    static std::set<std::string> framesOf(const std::string& sheet);
    // The picture names of one layout file and the sheets it loads with it; false when the file
    // cannot be read as a layout (the reason in error).
    static bool picturesOfLayout(const std::string& layout, std::vector<std::string>& pictures,
                                 std::vector<std::string>& atlases, std::string* error);
    // The part frames the dressing of one piece of equipment hangs on the figure's bones.
    static std::vector<std::string> dressingFrames(int type, int genre, int picture);
};
