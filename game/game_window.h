#pragma once
// What the game model needs of the window that shows it: four outputs and
// two of its three inputs. The third input, the flag that the picker waits
// for a digit, is the model's own member m_bPickerOpen: the board view sets
// it when it opens the picker, the model tests and clears it.

class GameWindow {
  public:
    // Outputs.

    // Writes the text into the status pane and redraws the pane at once.
    virtual void SetPaneText(int pane, const char* text) = 0;
    // Asks for a repaint of the whole board, without erasing the background.
    virtual void RequestRepaint() = 0;
    // Shows a modal box with the text, no caption of its own and one OK
    // button, and returns only when the player has dismissed it.
    virtual void ShowMessageBox(const char* text) = 0;
    // Hides the number picker.
    virtual void HidePicker() = 0;

    // Inputs.

    // The column and row of the selected cell, as the board view stores them.
    virtual int GetSelCol() const = 0;
    virtual int GetSelRow() const = 0;
    // The digit picked on the number picker, 1 to 9, or 0 for none; the
    // picker forgets it.
    virtual int TakePickedDigit() = 0;

  protected:
    ~GameWindow() = default;
};

// The state of one menu item, as an update handler sets it before the menu
// opens.
class CommandState {
  public:
    virtual void Enable(int on) = 0;
    virtual void SetCheck(int check) = 0;

  protected:
    ~CommandState() = default;
};
