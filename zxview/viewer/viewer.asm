; Glimmerdraw's gigascreen viewer for 128K machines.
;
; Both screens sit in the two screen banks (Screen 0 in bank 5, Screen 1 in bank 7).
; An IM 2 interrupt of our own shows the other bank on every frame and sets the
; border to that screen's colour. For char heights 4, 2 and 1 the middle 16 byte
; columns (8 to 23) of the shown screen are rewritten on every pixel line, just
; behind the beam: each line's code loads the 16 attribute bytes into registers while
; the beam draws the line before, then pushes them while the beam is in the right
; border and the retrace, so every push misses the contended part of the line. The
; outer columns keep the 8x8 attributes stored in screen memory.
;
; Assembled twice: MACHINE=0 for the Pentagon 128 (224 T a line, the first pixel
; line's first byte read 17988 T after the interrupt), MACHINE=1 for the original
; 128K/+2 (228 T a line, 14364 T).
;
; Memory: the viewer in bank 2 at 0x8000, Screen 1's line code after it; the
; per-line attribute table at 0x6000 (192 lines of 16 bytes for Screen 0, then the
; same for Screen 1); Screen 0's line code in bank 0 at 0xC000. The exporter fills
; the border colours and the multicolour flag in the header below.

        IF MACHINE
LINE_T          equ 228
FIRST_PIXEL_T   equ 14364
        ELSE
LINE_T          equ 224
FIRST_PIXEL_T   equ 17988
        ENDIF

TABLES          equ 0x6000
TABLE_SIZE      equ 192*16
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
; The handler's own instructions before the jump into the line code.
HANDLER_T       equ 152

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

        org 0x8000

entry:  jp start                 ; 0x8000
multicolour:
        db 0                     ; 0x8003: nonzero for char heights 4, 2 and 1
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

        ld a,(multicolour)
        or a
        jr nz,build
        ld hl,no_lines
        ld (params + 2),hl
        ld (params + 6),hl
        jr run
build:
        ld a,PAGE_SHOW0          ; bank 0 at 0xC000 to take Screen 0's code
        ld bc,0x7FFD
        out (c),a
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
        WAIT LINE0_START_T - ENTRY_T - HANDLER_T
        jp (hl)                  ; 4
frame_done:
        ld sp,(savesp)
        ei
        ret
no_lines:
        jp frame_done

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

; One pixel line: exactly LINE_T T-states, no contended access but the pushes.
line_template:
        ld bc,0                  ; 10  byte columns 8, 9
imm_c8  equ $ - 2
        ld de,0                  ; 10  10, 11
imm_c10 equ $ - 2
        ld hl,0                  ; 10  12, 13
imm_c12 equ $ - 2
        exx                      ; 4
        ld bc,0                  ; 10  14, 15
imm_c14 equ $ - 2
        ld de,0                  ; 10  16, 17
imm_c16 equ $ - 2
        ld hl,0                  ; 10  18, 19
imm_c18 equ $ - 2
        ld ix,0                  ; 14  20, 21
imm_c20 equ $ - 2
        ld iy,0                  ; 14  22, 23
imm_c22 equ $ - 2
        ld sp,0                  ; 10
imm_sp  equ $ - 2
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

code1:                           ; Screen 1's line code follows the viewer in bank 2
