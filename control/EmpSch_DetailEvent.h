#pragma once
// The numbers of the control's seven events, as hosts know them.
namespace esd {

enum class EmpSch_DetailEvent : int {
    MouseUp = 1,
    BeforeChange = 2,
    BeforeEdit = 3,
    AfterChange = 4,
    AfterChangeMade = 5,
    FetchMyXY = 6,
    AddNewRecord = 7,
};

}  // namespace esd
