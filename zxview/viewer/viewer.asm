; Glimmerdraw's gigascreen viewer for 128K machines.
;
; Both screens sit in the two screen banks (Screen 0 in bank 5, Screen 1 in bank 7).
; An IM 2 interrupt of our own shows the other bank on every frame and sets the
; border to that screen's colour. Char height 8 needs nothing more: the attributes
; stored in screen memory are the picture's. The other heights rewrite attributes of
; the shown screen while the beam draws it, with code generated at start for each
; screen from the exporter's table: straight-line copies of a template, the table's
; bytes patched in as immediates.
;
; Line engine (char height 1): the middle 16 byte
; columns (8 to 23) on every pixel line, just behind the beam. Each line's code loads
; the 16 attribute bytes into registers while the beam draws the line before, then
; pushes them while the beam is in the right border and the retrace, so every push
; misses the contended part of the line. The outer columns keep the 8x8 attributes
; stored in screen memory.
;
; Pair engine (char heights 4 and 2 on the Pentagon): all 32 byte columns every two
; pixel lines, each byte while the beam is between its last read of the old value
; and its first read of the new one. Its timing is worked out at the pair template.
;
; Four-line engine (char height 4 on the Spectrum 128): all 32 byte columns once in
; each 8-line char row, between its fourth and fifth lines; the writes the beam's
; fetch holds back are part of its timing (see the four-line template). The upper
; cells are put back once the beam has left the screen.
;
; Two-line engine (char height 2 on the Spectrum 128): all 32 byte columns three
; times in each 8-line char row, between its second and third, fourth and fifth,
; sixth and seventh lines, laid out around the beam's fetch as the four-line engine
; is (see the two-line template). The top cells are put back once the beam has left
; the screen.
;
; Assembled twice: MACHINE=0 for the Pentagon 128 (224 T a line, the first pixel
; line's first byte read 17988 T after the interrupt), MACHINE=1 for the original
; 128K/+2 (228 T a line, 14364 T).
;
; Memory: the viewer in bank 2 at 0x8000, Screen 1's code after it; the exporter's
; table at 0x6000 (3072 bytes for Screen 0, then as many for Screen 1); Screen 0's
; code in bank 0 at 0xC000. The exporter fills the border colours and the engine in
; the header below.

        IF MACHINE
LINE_T          equ 228
FIRST_PIXEL_T   equ 14364
        ELSE
LINE_T          equ 224
FIRST_PIXEL_T   equ 17988
        ENDIF

TABLES          equ 0x6000
TABLE_SIZE      equ 3072         ; 192 lines of 16 bytes, or 96 line pairs or cells of 32
CODE0           equ 0xC000
STACK_TOP       equ 0xBE00
VECTORS         equ 0xBE00
ISR_JUMP        equ 0xBFBF

; Pages written to 0x7FFD: 48K ROM, the shown screen's bank at 0xC000 for its line code
; (Screen 0: bank 0 with its code; Screen 1: bank 7, its attributes at 0xD800).
PAGE_SHOW0      equ 0x10
PAGE_SHOW1      equ 0x10 | 0x08 | 0x07

; T-states from the interrupt to the first instruction of the handler: 19 for the
; IM 2 response, 10 for the jump at the vector.
ENTRY_T         equ 29
; A line's code starts this long before the beam reads the line's first byte, so
; that its pushes fall between the beam's reads on the line before and on its own
; (on the Pentagon 35 T after the last read they must follow and 37 T before the
; first one they must precede). On the 128K the pushes must also miss the contended
; part of both lines: from 123 T after the line before starts until 3 T before this
; one starts, 102 T for 88 T of writes. A push that comes too late is held back and
; every line after it comes later still, so the 128K's lead keeps 10 T from that
; side; one that comes too early is held back until the contended part ends and the
; lines after it fall in place again.
        IF MACHINE
LEAD_T          equ 214
        ELSE
LEAD_T          equ 205
        ENDIF
LINE0_START_T   equ FIRST_PIXEL_T - LEAD_T
; The handler's own instructions before the jump into the screen's code.
HANDLER_T       equ 152
; A line pair's code starts this long before the beam reads byte column 0 of the
; pair's first line (see the pair template).
PAIR_LEAD_T     equ 352
PAIR0_START_T   equ FIRST_PIXEL_T - PAIR_LEAD_T
PAIRS           equ 96
; The Spectrum 128's four-line engine (char height 4): the first char row's code
; starts this long before the beam reads byte column 0 of the row's fourth line (see
; the four-line template).
FOUR_LEAD_T     equ 127
FOUR0_START_T   equ FIRST_PIXEL_T + 3 * LINE_T - FOUR_LEAD_T
ROWS            equ 24
ROW_T           equ 8 * LINE_T
; The four-line template's T-states before its final wait, the writes the beam holds
; back included: 130 of loads, then from the first run's LD SP to the end of its last
; write (346 T after the read of column 0, wherever the LD SP comes within 8 T). It
; sets where the rows after the first one start: their LD SP 9 T after the read of
; column 0, in the middle of the 8 T for which Fuse shows them exactly (6 to 13).
FOUR_BUSY_T     equ 130 + 346 - 9
; The Spectrum 128's two-line engine (char height 2): each char row's code starts
; this long before the beam reads byte column 0 of the row's second line (see the
; two-line template). The second and third copies of a row start where the copy
; before leaves them, as if with a lead of TWO_NEXT_LEAD_T.
TWO_LEAD_T      equ 130
TWO_NEXT_LEAD_T equ 128
TWO0_START_T    equ FIRST_PIXEL_T + LINE_T - TWO_LEAD_T
; The engines, as the exporter writes them at `multicolour`.
ENGINE_LINES    equ 1
ENGINE_PAIRS    equ 2
ENGINE_FOURS    equ 3
ENGINE_TWOS     equ 4

; Loads the register pair reg with a word the generator patches in for each copy of a
; template; `name` is the word's place in the template.
LDW     MACRO reg, name
        ld reg,0
name    equ $ - 2
        ENDM

; Pads exactly n T-states (n >= 18) with `ld a,0` (7 T) and `nop` (4 T).
PAD     MACRO n
        REPT ((n) * 3) MOD 4
        ld a,0
        ENDM
        REPT ((n) - 7 * (((n) * 3) MOD 4)) / 4
        nop
        ENDM
        ENDM

; Waits exactly n T-states (n >= 58), using A and BC.
WAIT    MACRO n
        LOCAL wait_loop
        ld bc,0 + ((n) - 10) / 24 - 1
wait_loop:
        dec bc
        ld a,b
        or c
        jp nz,wait_loop
        PAD (n) - 10 - 24 * (((n) - 10) / 24 - 1)
        ENDM

; Waits exactly n T-states (20 <= n <= 3335) with code that runs wherever it is
; copied to, using A and B.
WAITR   MACRO n
        LOCAL wait_loop
        ld b,0 + ((n) - 20) / 13  ; 7
wait_loop:
        djnz wait_loop           ; 13 a turn, 8 the last
        PAD (n) - 2 - 13 * (((n) - 20) / 13)
        ENDM

        org 0x8000

entry:  jp start                 ; 0x8000
multicolour:
        db 0                     ; 0x8003: 0 for char height 8, else an ENGINE_ value
        db 0, 0, 0, 0            ; 0x8004
; Two entries of four bytes, one per screen: the 0x7FFD value, the border colour and
; the address of the screen's line code. The exporter writes the borders at 0x8009
; and 0x800D.
params:                          ; 0x8008
        db PAGE_SHOW0, 0
        dw CODE0
        db PAGE_SHOW1, 0
        dw code1
frame:  db 0                     ; 0 or 4: the entry shown last
savesp: dw 0

start:
        di
        ld sp,STACK_TOP
        ld hl,VECTORS
        ld de,VECTORS + 1
        ld bc,256
        ld (hl),ISR_JUMP / 256
        ldir
        ld a,0xC3
        ld (ISR_JUMP),a
        ld hl,handler
        ld (ISR_JUMP + 1),hl
        ld a,VECTORS / 256
        ld i,a
        im 2

        ld a,PAGE_SHOW0          ; bank 0 at 0xC000 to take Screen 0's code
        ld bc,0x7FFD
        out (c),a
        ld a,(multicolour)
        cp ENGINE_PAIRS
        jr z,build_pairs
        cp ENGINE_FOURS
        jr z,build_fours
        cp ENGINE_TWOS
        jr z,build_twos
        cp ENGINE_LINES
        jp z,build_lines
        ld hl,no_lines
        ld (params + 2),hl
        ld (params + 6),hl
        jp run
build_pairs:
        ld hl,0x5800
        ld (row_base),hl
        ld hl,TABLES
        ld de,CODE0
        call generate_pairs
        ld hl,0xD800
        ld (row_base),hl
        ld hl,TABLES + TABLE_SIZE
        ld de,code1
        call generate_pairs
        jp run
build_fours:
        ld hl,fours0             ; the four-line code starts later than the pair code
        ld (params + 2),hl
        ld hl,fours1
        ld (params + 6),hl
        ld hl,0x5800
        ld (row_base),hl
        ld hl,TABLES
        ld de,CODE0
        call generate_fours
        ld hl,0xD800
        ld (row_base),hl
        ld hl,TABLES + TABLE_SIZE
        ld de,code1
        call generate_fours
        jp run
build_twos:
        ld hl,twos0              ; the two-line code starts later than the pair code
        ld (params + 2),hl
        ld hl,twos1
        ld (params + 6),hl
        ld hl,0x5800
        ld (row_base),hl
        ld hl,TABLES
        ld de,CODE0
        call generate_twos
        ld hl,0xD800
        ld (row_base),hl
        ld hl,TABLES + TABLE_SIZE
        ld de,code1
        call generate_twos
        jp run
build_lines:
        ld hl,lines0             ; the line code starts later than the pair code
        ld (params + 2),hl
        ld hl,lines1
        ld (params + 6),hl
        ld hl,0x5800 + 24
        ld (row_end),hl
        ld hl,TABLES
        ld de,CODE0
        call generate
        ld hl,0xD800 + 24
        ld (row_end),hl
        ld hl,TABLES + TABLE_SIZE
        ld de,code1
        call generate
run:
        ei
idle:   halt
        jr idle

; The frame interrupt: constant time from entry to the first line's code.
handler:
        ld (savesp),sp           ; 20
        ld a,(frame)             ; 13
        xor 4                    ; 7
        ld (frame),a             ; 13
        ld hl,params             ; 10
        add a,l                  ; 4
        ld l,a                   ; 4
        ld a,(hl)                ; 7
        inc l                    ; 4
        ld bc,0x7FFD             ; 10
        out (c),a                ; 12
        ld a,(hl)                ; 7
        inc l                    ; 4
        out (0xFE),a             ; 11
        ld e,(hl)                ; 7
        inc l                    ; 4
        ld d,(hl)                ; 7
        ex de,hl                 ; 4
        WAIT PAIR0_START_T - ENTRY_T - HANDLER_T
        jp (hl)                  ; 4
frame_done:
        ld sp,(savesp)
        ei
        ret
no_lines:
        jp frame_done
lines0: WAIT LINE0_START_T - PAIR0_START_T - 10
        jp CODE0                 ; 10
lines1: WAIT LINE0_START_T - PAIR0_START_T - 10
        jp code1                 ; 10
fours0: WAIT FOUR0_START_T - PAIR0_START_T - 10
        jp CODE0                 ; 10
fours1: WAIT FOUR0_START_T - PAIR0_START_T - 10
        jp code1                 ; 10
twos0:  WAIT TWO0_START_T - PAIR0_START_T - 10
        jp CODE0                 ; 10
twos1:  WAIT TWO0_START_T - PAIR0_START_T - 10
        jp code1                 ; 10

; Writes one screen's pair code: 96 copies of the pair template with the table's 32
; bytes of each pair (4 into the screen's AF table after the code, 28 as immediates)
; and its char row's addresses patched in, then a jump back to the handler.
; HL: the screen's table, DE: where the code goes, (row_base): the address of the
; attribute of byte column 0, row 0.
PATCHP  MACRO at
        ld a,(hl)
        inc hl
        ld (ix + (at) - pair_template),a
        ENDM
PATCHW  MACRO at
        PATCHP at
        PATCHP at + 1
        ENDM
; The row's address plus n into the word at `at` (n + the row's low byte stays below 256).
PATCHROW MACRO at, n
        ld a,e
        add a,n
        ld (ix + (at) - pair_template),a
        ld (ix + (at) + 1 - pair_template),d
        ENDM

generate_pairs:
        ld a,PAIRS
        ld (lines_left),a
        xor a
        ld (row_line),a
        push hl
        ld hl,PAIRS * PAIR_SIZE + 3
        add hl,de
        ld (af_next),hl
        pop hl
next_pair:
        push hl
        push de
        ld hl,pair_template
        ld bc,PAIR_SIZE
        ldir
        pop ix
        pop hl
        push de
        ld de,(af_next)
        ld (ix + p_af - pair_template),e
        ld (ix + p_af + 1 - pair_template),d
        ldi
        ldi
        ldi
        ldi
        ld (af_next),de
        PATCHW p_c14
        PATCHW p_c16
        PATCHW p_c18
        PATCHW p_c2
        PATCHW p_c4
        PATCHW p_c6
        PATCHW p_c10
        PATCHW p_c12
        PATCHW p_c22
        PATCHW p_c20
        PATCHW p_c28
        PATCHW p_c26
        PATCHW p_c24
        PATCHW p_c30
        ld de,(row_base)
        PATCHROW p_sp2, 2
        PATCHROW p_sp8, 8
        PATCHROW p_sp24, 24
        PATCHROW p_sp30, 30
        PATCHROW p_at30, 30
        ld a,(row_line)
        inc a
        and 3
        ld (row_line),a
        jr nz,same_pair_row
        ex de,hl
        ld bc,32
        add hl,bc
        ld (row_base),hl
        ex de,hl
same_pair_row:
        pop de
        ld a,(lines_left)
        dec a
        ld (lines_left),a
        jp nz,next_pair
        jp code_end

; Writes one screen's four-line code: 24 copies of the four-line template, one a
; char row, with the 32 bytes of the row's lower cell (4 into the screen's AF table
; after the code, 28 as immediates) and the row's addresses patched in; then the
; code that puts back every row's upper cell once the beam has left the screen
; (16 copies of `ld hl,nn: push hl` a row, after `ld sp` to the row's end); then a
; jump back to the handler. The table holds the 24 rows of lower cells, then the 24
; rows of upper cells (byte columns 30, 31, 28, 29, ... 0, 1).
; HL: the screen's table, DE: where the code goes, (row_base): the address of the
; attribute of byte column 0, row 0.
PATCHF  MACRO at
        ld a,(hl)
        inc hl
        ld (ix + (at) - four_template),a
        ENDM
PATCHFW MACRO at
        PATCHF at
        PATCHF at + 1
        ENDM
PATCHFROW MACRO at, n
        ld a,e
        add a,n
        ld (ix + (at) - four_template),a
        ld (ix + (at) + 1 - four_template),d
        ENDM

generate_fours:
        ld a,ROWS
        ld (lines_left),a
        push hl
        ld hl,ROWS * FOUR_SIZE + ROWS * (3 + 16 * 4) + 3
        add hl,de
        ld (af_next),hl
        ld hl,(row_base)
        ld (row_first),hl
        pop hl
next_four:
        push hl
        push de
        ld hl,four_template
        ld bc,FOUR_SIZE
        ldir
        pop ix
        pop hl
        push de
        ld de,(af_next)
        ld (ix + f_af - four_template),e
        ld (ix + f_af + 1 - four_template),d
        ldi
        ldi
        ldi
        ldi
        ld (af_next),de
        PATCHFW f_c16
        PATCHFW f_c14
        PATCHFW f_c12
        PATCHFW f_c4
        PATCHFW f_c2
        PATCHFW f_c0
        PATCHFW f_c10
        PATCHFW f_c8
        PATCHFW f_c22
        PATCHFW f_c20
        PATCHFW f_c18
        PATCHFW f_c26
        PATCHFW f_c24
        PATCHFW f_c30
        ld de,(row_base)
        PATCHFROW f_sp6, 6
        PATCHFROW f_sp24, 24
        PATCHFROW f_sp30, 30
        PATCHFROW f_at30, 30
        ex de,hl
        ld bc,32
        add hl,bc
        ld (row_base),hl
        ex de,hl
        pop de
        ld a,(lines_left)
        dec a
        ld (lines_left),a
        jp nz,next_four
        ; The upper cells back, row by row: ld sp,row + 32, then 16 times ld hl,nn: push hl.
restore_rows:
        ld a,ROWS
        ld (lines_left),a
next_restore:
        push hl
        ld hl,(row_first)
        ld bc,32
        add hl,bc
        ld (row_first),hl
        ex de,hl
        ld (hl),0x31             ; ld sp,nn
        inc hl
        ld (hl),e
        inc hl
        ld (hl),d
        inc hl
        ex de,hl
        pop hl
        ld b,16
next_restore_pair:
        ld a,0x21                ; ld hl,nn
        ld (de),a
        inc de
        ldi
        ldi
        inc bc
        inc bc
        ld a,0xE5                ; push hl
        ld (de),a
        inc de
        djnz next_restore_pair
        ld a,(lines_left)
        dec a
        ld (lines_left),a
        jr nz,next_restore
        jp code_end

; Writes one screen's two-line code: for each char row 3 copies of the two-line
; template, with the 32 bytes of the row's second, third and fourth cell (4 into the
; screen's AF table after the code, 28 as immediates) and the row's addresses patched
; in, and a wait to the next row; then, as for the four-line engine, the code that puts
; back every row's top cell once the beam has left the screen, and a jump back to the
; handler. The table holds the 24 rows of three cells, then the 24 rows of top cells.
; HL: the screen's table, DE: where the code goes, (row_base): the address of the
; attribute of byte column 0, row 0.
PATCHT  MACRO at
        ld a,(hl)
        inc hl
        ld (ix + (at) - two_template),a
        ENDM
PATCHTW MACRO at
        PATCHT at
        PATCHT at + 1
        ENDM
; The row's address plus n into the word at `at` (n may carry into the high byte).
PATCHTROW MACRO at, n
        push hl
        ld hl,(row_base)
        ld bc,n
        add hl,bc
        ld (ix + (at) - two_template),l
        ld (ix + (at) + 1 - two_template),h
        pop hl
        ENDM

generate_twos:
        ld a,ROWS
        ld (lines_left),a
        push hl
        ld hl,ROWS * (3 * TWO_SIZE + TWO_WAIT_SIZE) + ROWS * (3 + 16 * 4) + 3
        add hl,de
        ld (af_next),hl
        ld hl,(row_base)
        ld (row_first),hl
        pop hl
next_two_row:
        ld a,3
        ld (row_line),a
next_two:
        push hl
        push de
        ld hl,two_template
        ld bc,TWO_SIZE
        ldir
        pop ix
        pop hl
        push de
        ld de,(af_next)
        ld (ix + t_af - two_template),e
        ld (ix + t_af + 1 - two_template),d
        ldi
        ldi
        ldi
        ldi
        ld (af_next),de
        PATCHTW t_c22
        PATCHTW t_c20
        PATCHTW t_c18
        PATCHTW t_c0
        PATCHTW t_c8
        PATCHTW t_c6
        PATCHTW t_c10
        PATCHTW t_c4
        PATCHTW t_c2
        PATCHTW t_c26
        PATCHTW t_c24
        PATCHTW t_c12
        PATCHTW t_c30
        PATCHTW t_c28
        PATCHTROW t_at0, 0
        PATCHTROW t_sp12, 12
        PATCHTROW t_sp28, 28
        PATCHTROW t_sp32, 32
        pop de
        ld a,(row_line)
        dec a
        ld (row_line),a
        jp nz,next_two
        push hl
        ld hl,two_wait
        ld bc,TWO_WAIT_SIZE
        ldir
        ld hl,(row_base)
        ld bc,32
        add hl,bc
        ld (row_base),hl
        pop hl
        ld a,(lines_left)
        dec a
        ld (lines_left),a
        jp nz,next_two_row
        jp restore_rows

; Writes one screen's line code: 192 copies of the line template with the table's
; 16 bytes and the row's end address patched in, then a jump back to the handler.
; HL: the screen's table, DE: where the code goes, (row_end): the attribute address
; after byte column 23 of row 0.
PATCH   MACRO at
        ld a,(hl)
        inc hl
        ld (ix + (at) - line_template),a
        ENDM

generate:
        ld a,192
        ld (lines_left),a
        xor a
        ld (row_line),a
next_line:
        push hl
        push de
        ld hl,line_template
        ld bc,LINE_SIZE
        ldir
        pop ix
        pop hl
        push de
        PATCH imm_c8
        PATCH imm_c8 + 1
        PATCH imm_c10
        PATCH imm_c10 + 1
        PATCH imm_c12
        PATCH imm_c12 + 1
        PATCH imm_c14
        PATCH imm_c14 + 1
        PATCH imm_c16
        PATCH imm_c16 + 1
        PATCH imm_c18
        PATCH imm_c18 + 1
        PATCH imm_c20
        PATCH imm_c20 + 1
        PATCH imm_c22
        PATCH imm_c22 + 1
        ld de,(row_end)
        ld (ix + imm_sp - line_template),e
        ld (ix + imm_sp + 1 - line_template),d
        ld a,(row_line)
        inc a
        and 7
        ld (row_line),a
        jr nz,same_row
        ex de,hl
        ld bc,32
        add hl,bc
        ld (row_end),hl
        ex de,hl
same_row:
        pop de
        ld a,(lines_left)
        dec a
        ld (lines_left),a
        jp nz,next_line
code_end:
        ld a,0xC3
        ld (de),a
        inc de
        ld a,frame_done % 256
        ld (de),a
        inc de
        ld a,frame_done / 256
        ld (de),a
        ret

lines_left: db 0
row_line:   db 0
row_end:    dw 0
row_base:   dw 0
af_next:    dw 0
row_first:  dw 0

; One pixel line: exactly LINE_T T-states, no contended access but the pushes.
line_template:
        LDW bc,imm_c8            ; 10  byte columns 8, 9
        LDW de,imm_c10           ; 10  10, 11
        LDW hl,imm_c12           ; 10  12, 13
        exx                      ; 4
        LDW bc,imm_c14           ; 10  14, 15
        LDW de,imm_c16           ; 10  16, 17
        LDW hl,imm_c18           ; 10  18, 19
        LDW ix,imm_c20           ; 14  20, 21
        LDW iy,imm_c22           ; 14  22, 23
        LDW sp,imm_sp            ; 10
        push iy                  ; 15
        push ix                  ; 15
        push hl                  ; 11
        push de                  ; 11
        push bc                  ; 11
        exx                      ; 4
        push hl                  ; 11
        push de                  ; 11
        push bc                  ; 11
        PAD LINE_T - 202
line_end:
LINE_SIZE equ line_end - line_template

;
; Two pixel lines of the pair engine: exactly 448 T-states on the Pentagon (2 x 224),
; no memory access but the code, the AF table and the attribute writes. Every two
; lines the 32 attribute bytes of the char row take the pairs of the next two lines.
; Byte column c must be written after the beam's last read of it on the line before
; (at 4c T after the beam reads column 0 there) and before its first read on the new
; line (224 T later): a window of one line that moves along with the beam. Written in
; address order at 13 T a byte the first and the last column cannot both be met, so
; 20 bytes are loaded into AF, AF', BC, DE, HL, the alternate set, IX and IY before
; their windows open, and pushed in five runs in the order of the beam (within a run
; a push writes downwards), the 12 bytes of the last runs loaded into registers the
; first runs have freed.
;
; T-states from the beam's read of byte column 0 on the line before to the write
; of each column (the cycle in which the CPU writes it), then how far the write keeps
; from the beam's last read of the old value and from its first read of the new one:
;
;   run      columns   written at   after the old read   before the new read
;   AF        1, 0       38,  41         34,  41            190, 183
;   BC..HL    7 .. 2     59 .. 84        31 .. 76           193 .. 148
;   8 pairs  23 .. 8    122 .. 218       30 .. 186          194 .. 38
;   BC..HL   29 .. 24   266 .. 291      150 .. 195           74 .. 29
;   HL       30, 31     314, 317        194, 193             30, 31
;
; At least 30 T after and 29 T before: the 16 T the timing test asks for, with room.
; The pair's code starts PAIR_LEAD_T = 352 T before the beam reads byte column 0 of
; the pair's first line (128 T before it reads column 0 of the line before): 25 T of
; padding and the 126 T of loads come first, so the first run starts 23 T after that
; read. Only the Pentagon has this engine: on the Spectrum 128 the writes that fall in
; the beam's fetch are held back, and its 8x4 and 8x2 pictures get the four-line and
; two-line engines, laid out for that.
pair_template:
        PAD 25                   ; uses A, which is free until the pops
        LDW sp,p_af              ; 10  the pair's 4 bytes in the AF table
        pop af                   ; 10  byte columns 8, 9
        ex af,af'                ; 4
        pop af                   ; 10  0, 1
        LDW bc,p_c14             ; 10  14, 15 (the set the last runs use)
        LDW de,p_c16             ; 10  16, 17
        LDW hl,p_c18             ; 10  18, 19
        exx                      ; 4
        LDW bc,p_c2              ; 10  2, 3
        LDW de,p_c4              ; 10  4, 5
        LDW hl,p_c6              ; 10  6, 7
        LDW ix,p_c10             ; 14  10, 11
        LDW iy,p_c12             ; 14  12, 13
        LDW sp,p_sp2             ; 10  run 1: columns 1, 0
        push af                  ; 11
        LDW sp,p_sp8             ; 10  run 2: 7 .. 2
        push hl                  ; 11
        push de                  ; 11
        push bc                  ; 11
        LDW hl,p_c22             ; 10  22, 23
        LDW de,p_c20             ; 10  20, 21
        LDW sp,p_sp24            ; 10  run 3: 23 .. 8
        push hl                  ; 11
        push de                  ; 11
        exx                      ; 4
        push hl                  ; 11
        push de                  ; 11
        push bc                  ; 11
        push iy                  ; 15
        push ix                  ; 15
        ex af,af'                ; 4
        push af                  ; 11
        LDW hl,p_c28             ; 10  28, 29
        LDW de,p_c26             ; 10  26, 27
        LDW bc,p_c24             ; 10  24, 25
        LDW sp,p_sp30            ; 10  run 4: 29 .. 24
        push hl                  ; 11
        push de                  ; 11
        push bc                  ; 11
        LDW hl,p_c30             ; 10  30, 31
        ld (0),hl                ; 16  run 5: 30, 31
p_at30  equ $ - 2
pair_end:
PAIR_SIZE equ pair_end - pair_template

;
; A char row of the four-line engine (char height 4 on the Spectrum 128): exactly 8
; lines (1824 T), all 32 byte columns rewritten between the beam's reads on the row's
; fourth and fifth lines, the lower cell's bytes. Byte column c must be written after
; the beam's read of it on the fourth line (4c T after that line's read of column 0)
; and before its read on the fifth (228 T later). The beam's fetch holds back writes
; to screen memory from 3 T before a line's first read for 128 T, to the two free
; T-states in every 8; the CPU writes at most a byte every 8 T there, and any other
; instruction between two pushes costs it 8 T or 16 T. So the 20 bytes of AF, AF'
; (popped from a small table the viewer fills), both register sets, IX and IY are
; loaded on the spare lines before, and the writes go in four runs: the lowest
; columns behind the beam in its fetch of the fourth line, the middle ones in the
; 100 T between the fetches, the highest ahead of the beam in its fetch of the fifth
; line, the loads of the other 12 bytes where the beam is to be waited for anyway.
; Times from the beam's read of byte column 0 on the fourth line (model of
; `ViewerTiming`), and how far each write keeps from the beam's two reads:
;
;   run          columns    written at    after the old read   before the new read
;   HL, DE, BC   5 .. 0      27 .. 67        7 .. 67             221 .. 161
;   9 pushes    23 .. 6     115 .. 223      23 .. 199            205 .. 29
;   AF', HL, DE 29 .. 24    271 .. 311     155 .. 215             73 .. 13
;   LD (nn),HL  30, 31      335, 343       215, 219               13, 9
;
; At least 7 T after and 9 T before. The fetch's free slots fix every write but the
; first whatever the code's start within 8 T: a start 1 T later than the latest of
; them moves the writes of the last runs 8 T on, past the beam. The row's upper cell
; was put back after the beam left the screen on the frame before (or is the
; picture's 8x8 attribute).
four_template:
        LDW sp,f_af              ; 10  the row's 4 bytes in the AF table
        pop af                   ; 10  byte columns 28, 29
        ex af,af'                ; 4
        pop af                   ; 10  6, 7
        exx                      ; 4
        LDW hl,f_c16             ; 10  16, 17
        LDW de,f_c14             ; 10  14, 15
        LDW bc,f_c12             ; 10  12, 13
        exx                      ; 4
        LDW hl,f_c4              ; 10  4, 5
        LDW de,f_c2              ; 10  2, 3
        LDW bc,f_c0              ; 10  0, 1
        LDW ix,f_c10             ; 14  10, 11
        LDW iy,f_c8              ; 14  8, 9
        LDW sp,f_sp6             ; 10  run 1: columns 5 .. 0
        push hl                  ; 11 (more where the beam holds the writes back)
        push de
        push bc
        LDW hl,f_c22             ; 10  22, 23
        LDW de,f_c20             ; 10  20, 21
        LDW bc,f_c18             ; 10  18, 19
        LDW sp,f_sp24            ; 10  run 2: columns 23 .. 6
        push hl
        push de
        push bc
        exx
        push hl
        push de
        push bc
        push ix
        push iy
        push af
        LDW sp,f_sp30            ; 10  run 3: columns 29 .. 24
        LDW hl,f_c26             ; 10  26, 27
        LDW de,f_c24             ; 10  24, 25
        ex af,af'
        push af
        push hl
        push de
        LDW hl,f_c30             ; 10  30, 31
        ld (0),hl                ; 16  run 4: 30, 31
f_at30  equ $ - 2
        WAITR ROW_T - FOUR_BUSY_T
four_end:
FOUR_SIZE equ four_end - four_template

;
; A cell of the two-line engine (char height 2 on the Spectrum 128): exactly 2 lines
; (456 T) in which all 32 byte columns get the bytes of the next cell of the char row,
; between the beam's reads on the line before the cell and on the cell's first line.
; Three copies a char row, then a wait of two lines (the next row's first cell lies
; at other addresses, last read a frame before). Byte column c must be written after
; the beam's read of it on the line before (4c T after that line's read of column 0)
; and before its read on the new line (228 T later). As for the four-line engine, the
; fetch holds writes back to the two free T-states in every 8; here every one of the
; 456 T is used: the 20 bytes of AF, AF' (popped from the AF table), both sets, IX
; and IY are loaded first, in the 126 T before the beam reads column 0 on the line
; before (no write is due then), and the other 12 are loaded between the runs, each
; into a register a run has just freed. The writes go in four runs: the lowest pair
; behind the beam at once, the next ten columns behind it in its fetch of the line
; before, the middle ones in the 100 free T between the fetches, going on into the
; new line's fetch ahead of the beam, the highest four after that, still ahead of it.
; Times from the beam's read of byte column 0 on the line before (model of
; `ViewerTiming`), and how far each write keeps from the beam's two reads:
;
;   run                   columns    written at    after the old read   before the new read
;   LD (nn),HL             0, 1       11, 19          11, 15              217, 213
;   IX, DE, BC, IY, HL    11 .. 2     51 .. 137        7 .. 129           221 .. 99
;   DE, BC, the other set, AF, AF', HL
;                         27 .. 12   155 .. 263       47 .. 215           181 .. 13
;   DE, BC                31 .. 28   303 .. 327      179 .. 215            49 .. 13
;
; At least 7 T after and 13 T before. The fetch's free slots fix every write, so the
; last one ends 330 T after the read of column 0 for any lead from 126 to 133 T
; (before the read of column 0 on the line before); the template's 126 T of loads
; then start the next copy with a lead of TWO_NEXT_LEAD_T, 2 T from the late end of
; those 8. The wait after a row's third copy starts the next row at TWO_LEAD_T.
two_template:
        LDW sp,t_af              ; 10  the cell's 4 bytes in the AF table
        pop af                   ; 10  byte columns 14, 15 (into AF')
        ex af,af'                ; 4
        pop af                   ; 10  16, 17
        LDW hl,t_c22             ; 10  22, 23 (the other set)
        LDW de,t_c20             ; 10  20, 21
        LDW bc,t_c18             ; 10  18, 19
        exx                      ; 4
        LDW hl,t_c0              ; 10  0, 1
        LDW de,t_c8              ; 10  8, 9
        LDW bc,t_c6              ; 10  6, 7
        LDW ix,t_c10             ; 14  10, 11
        LDW iy,t_c4              ; 14  4, 5
        ld (0),hl                ; 16  run 1: columns 0, 1
t_at0   equ $ - 2
        LDW hl,t_c2              ; 10  2, 3
        LDW sp,t_sp12            ; 10  run 2: columns 11 .. 2
        push ix                  ; 15 (more where the beam holds the writes back)
        push de
        push bc
        LDW de,t_c26             ; 10  26, 27
        LDW bc,t_c24             ; 10  24, 25
        push iy
        push hl
        LDW sp,t_sp28            ; 10  run 3: columns 27 .. 12
        push de
        push bc
        exx
        push hl
        push de
        push bc
        push af
        LDW hl,t_c12             ; 10  12, 13
        ex af,af'
        push af
        push hl
        LDW de,t_c30             ; 10  30, 31
        LDW bc,t_c28             ; 10  28, 29
        LDW sp,t_sp32            ; 10  run 4: columns 31 .. 28
        push de
        push bc
two_end:
TWO_SIZE equ two_end - two_template
; After the third cell of a char row: the two lines to the next row's first copy.
two_wait:
        WAITR 2 * LINE_T - (TWO_LEAD_T - TWO_NEXT_LEAD_T)
two_wait_end:
TWO_WAIT_SIZE equ two_wait_end - two_wait

code1:                           ; Screen 1's code follows the viewer in bank 2
