/*
 * Fills an item card each time it is enabled, with the name, first three effect lines and portrait
 * of the id in its object name.
 */
#include "game/progression/X_Select_ItemShow.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/progression/AbilityTable.h"
#include "game/state/Table.h"

void X_Select_ItemShow::OnEnable() {
    engine::GameObject* sheet = Obj_ItemShowSheet ? Obj_ItemShowSheet : gameObject();
    IsNameInt = sheet->nameIsInt();
    // The name has to be set before the card is enabled; one that is not a number shows id 0.
    SheetNameInt = IsNameInt ? sheet->nameInt() : 0;
    Apply_ItemID = SheetNameInt;
    if (Img_ItemPortrait) Img_ItemPortrait->setSprite(Sprite_Trans);
    const TableRow& row = AbilityRow(Apply_ItemID);
    if (Text_ItemName) Text_ItemName->setText(row.Text("이름"));
    if (Text_ItemExplain) Text_ItemExplain->setText(ColoredLine(row, 1) + "\n" + ColoredLine(row, 2) + "\n" + ColoredLine(row, 3));
    if (Img_ItemPortrait) Img_ItemPortrait->setSprite(AbilityPortrait(SheetNameInt));
}
