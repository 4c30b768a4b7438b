#pragma once
// One way of attacking: the targeting rule (type) and the rectangle of cells an area attack covers.
#include "engine/Ref.h"

class ModelAttack : public engine::Ref {
public:
    static constexpr int TYPE_SINGLEATTACK = 0, TYPE_SPLASHCANON = 1, TYPE_SPLASHCENTRALPOINT = 2,
                         TYPE_MELEEAOE = 3, TYPE_SQUADFRONTLINE = 4, TYPE_MELEESPLASHATTAQUE = 5,
                         TYPE_BUFFSQUAD = 6, TYPE_MELEELINEATTACK = 7, TYPE_ALLUNITS = 8,
                         TYPE_ALLENEMYUNITS = 9, TYPE_FULLLINE = 10, TYPE_MORPH = 11, TYPE_BUFFEVERYONE = 12,
                         TYPE_BUFFSQUAD_SINGLEATTACK = 13, TYPE_MINEEXPLODE = 14, TYPE_MELEE_RANDOM = 15,
                         TYPE_CASTFIRST3LINE = 16, TYPE_SQUADMORPH = 17, TYPE_FIRSTTARGET = 18,
                         TYPE_BUFF_ALL_NON_UNDEAD = 19, TYPE_CAST_ALL_NON_UNDEAD = 20;

    ModelAttack(int id, int type, int columnsAhead, int columnsBehind, int rows, int rowsAbove)
        : id(id), type(type), rowsAbove(rowsAbove), rows(rows), columnsBehind(columnsBehind),
          columnsAhead(columnsAhead) {}

    int id;
    int type;
    int rowsAbove;      // grid rows covered above the reference row
    int rows;           // grid rows covered from the reference row downwards, itself included
    int columnsBehind;  // grid columns covered behind the reference column
    int columnsAhead;   // grid columns covered towards the enemy
};
